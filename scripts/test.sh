#!/usr/bin/env bash
# Installs what is missing, builds from scratch in build/, and runs every test offscreen: each case
# in a process of its own (ctest), then each test program whole, once in order and once shuffled,
# so that state one case leaves behind for the next fails too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
rm -rf build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESTRAMIL_WERROR=ON >/dev/null
cmake --build build --parallel "$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300

# One program run whole: its output only when it fails (a shuffled run names its seed there).
intero() {
  local programma=$1 ordine=$2 log
  log=$(mktemp)
  local argomenti=()
  [ "$ordine" = shuffled ] && argomenti=(--gtest_shuffle)
  if QT_QPA_PLATFORM=offscreen timeout 900 "$programma" "${argomenti[@]}" >"$log" 2>&1; then
    echo "ok      $programma ($ordine)"
    rm -f "$log"
    return 0
  fi
  # One write, so that the reports of programs run side by side do not mix.
  printf 'FAILED  %s (%s) %s\n%s\n%s\n\n' "$programma" "$ordine" "$(grep -m1 -o "seed of [0-9]*" "$log")" \
    "$(grep -E -A4 "Failure|exception" "$log" | head -n 60)" "$(tail -n 15 "$log")"
  rm -f "$log"
  return 1
}
export -f intero
find tests -mindepth 2 -maxdepth 2 -type f -executable -name '*_tests' | sort |
  while read -r programma; do printf '%s in-order\n%s shuffled\n' "$programma" "$programma"; done |
  xargs -P "$(nproc)" -L 1 bash -c 'intero "$0" "$1"'
