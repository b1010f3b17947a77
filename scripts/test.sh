#!/usr/bin/env bash
# Installs what is missing, builds from scratch in build/, and runs every test offscreen: each case
# in a process of its own (ctest), then each test program whole, once in order and once shuffled,
# so that state one case leaves behind for the next fails too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
rm -rf build
# A unity build: each target's sources compiled in batches, in about half the time. A source whose
# file-local names clash with another's stays apart (SKIP_UNITY_BUILD_INCLUSION in its folder).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESTRAMIL_WERROR=ON -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build build --parallel "$(nproc)"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
scripts/test-programs.sh build in-order shuffled
