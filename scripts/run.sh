#!/usr/bin/env bash
# Installs what is missing, builds, makes a fresh installation in build/installazione, starts the
# fake region server on 127.0.0.1 for it and starts VESTRAMIL there (under xvfb-run when there is
# no display). The server stops when the program exits.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(VESTRAMIL crea_base_dati_vuota server_regionale_demo)
for t in platform_ui controls_boxbase Velbox Dunbox; do targets+=("$t"); done
cmake --build build --parallel "${JOBS:-$(nproc)}" --target "${targets[@]}"

installazione="$PWD/build/installazione"
rm -rf "$installazione"
cmake --install build --prefix "$installazione" >/dev/null
echo "Installazione: $installazione"

registro="$PWD/build/server_regionale_demo.log"
build/tests/installazione_demo/server_regionale_demo --folder "$installazione" >"$registro" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 150); do
  grep -q '^PRONTO' "$registro" && break
  kill -0 "$server" 2>/dev/null || { cat "$registro" >&2; exit 1; }
  sleep 0.2
done
grep -q '^PRONTO' "$registro" || { echo "Il server regionale di prova non risponde." >&2; exit 1; }
echo "Server regionale di prova su https://127.0.0.1:$(sed -n 's/^PRONTO //p' "$registro")"

status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$installazione/VESTRAMIL" "$@" || status=$?
else
  "$installazione/VESTRAMIL" "$@" || status=$?
fi
exit "$status"
