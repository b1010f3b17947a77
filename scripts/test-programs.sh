#!/usr/bin/env bash
# Runs each test program of a build tree whole, offscreen, once in each order given ("in-order",
# "shuffled"), side by side: a line per run, and a failing run's output. Fails when any run does.
# Usage: scripts/test-programs.sh <build folder> <order>...
# A run that hangs is stopped after LIMITE_PROGRAMMA seconds (900 unless set).
set -euo pipefail
cartella=$1
shift

# One program run whole: its output only when it fails (a shuffled run names its seed there).
intero() {
  local programma=$1 ordine=$2 log
  log=$(mktemp)
  local argomenti=()
  [ "$ordine" = shuffled ] && argomenti=(--gtest_shuffle)
  if QT_QPA_PLATFORM=offscreen timeout "${LIMITE_PROGRAMMA:-900}" "$programma" "${argomenti[@]}" >"$log" 2>&1; then
    echo "ok      $programma ($ordine)"
    rm -f "$log"
    return 0
  fi
  # One write, so that the reports of programs run side by side do not mix.
  printf 'FAILED  %s (%s) %s\n%s\n%s\n\n' "$programma" "$ordine" "$(grep -m1 -o "seed of [0-9]*" "$log")" \
    "$(grep -E -A4 "Failure|exception|ERROR: AddressSanitizer|runtime error" "$log" | head -n 60)" "$(tail -n 15 "$log")"
  rm -f "$log"
  return 1
}
export -f intero
cd "$cartella"
find tests -mindepth 2 -maxdepth 2 -type f -executable -name '*_tests' | sort |
  while read -r programma; do
    for ordine in "$@"; do printf '%s %s\n' "$programma" "$ordine"; done
  done |
  xargs -P "$(nproc)" -L 1 bash -c 'intero "$0" "$1"'
