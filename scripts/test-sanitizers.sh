#!/usr/bin/env bash
# Builds a second tree, build-san/, with clang and the address and undefined-behaviour sanitizers,
# gives each fuzz target a few seconds, and runs each test program there whole once, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
rm -rf build-san
# A unity build, as in scripts/test.sh.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVESTRAMIL_SANITIZE=ON -DVESTRAMIL_BENCH=OFF -DVESTRAMIL_WERROR=ON -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build build-san --parallel "$(nproc)"

export ASAN_OPTIONS="detect_odr_violation=2:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

# Each target starts from its seeds (fuzz/corpus/<target>) and keeps what it learns in a folder of
# the run. The runs work on a memory file system where the machine has one: their program folders
# and databases (TMPDIR) are written and synced at every input.
lavoro="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$lavoro"' EXIT
mkdir -p "$lavoro/tmp"
for fuzz in build-san/fuzz/fuzz_*; do
  [ -f "$fuzz" ] && [ -x "$fuzz" ] || continue
  nome=$(basename "$fuzz")
  echo "Fuzz: $nome"
  mkdir -p "$lavoro/$nome"
  TMPDIR="$lavoro/tmp" "$fuzz" -max_total_time=5 -artifact_prefix="$lavoro/" "$lavoro/$nome" "fuzz/corpus/$nome" \
    2>"$lavoro/log" || { tail -50 "$lavoro/log"; exit 1; }
done

# Each test program whole, once: scripts/test.sh has run every case alone already. Sanitized, the
# slowest (the interruptions') takes about 14 minutes on two cores, beside another program.
LIMITE_PROGRAMMA=2700 scripts/test-programs.sh build-san in-order
