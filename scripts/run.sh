#!/usr/bin/env bash
# Installs what is missing, builds, and starts VESTRAMIL (under xvfb-run when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target VESTRAMIL
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a build/src/app/VESTRAMIL "$@"
fi
exec build/src/app/VESTRAMIL "$@"
