# Sourced by the checks' tests: runs the check ($check) on the made-up tree $work/t, with the
# further arguments in check_args, and says whether it passed or failed as the case wants.
# expect pass|fail <what must appear in the report> <case>
expect() {
  local want=$1 text=$2 name=$3 out rc
  out=$(bash "$check" "$work/t" "${check_args[@]}" 2>&1)
  rc=$?
  if { [ "$want" = pass ] && [ $rc -ne 0 ]; } || { [ "$want" = fail ] && [ $rc -eq 0 ]; } ||
     { [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; }; then
    echo "FAILED: $name (exit $rc)"
    echo "$out"
    failed=1
  else
    echo "ok: $name"
  fi
}
