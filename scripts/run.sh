#!/usr/bin/env bash
# scripts/run.sh [program arguments]
#   Installs what is missing, builds, makes a fresh sample installation in installazione/, starts the
#   fake region server on 127.0.0.1 for it and starts VESTRAMIL there.
# scripts/run.sh --riprendi [program arguments]
#   Starts the existing sample installation again, with its server, keeping its data.
# Without a display the program runs on a virtual one (Xvfb) and a picture of its first window is
# saved. The server stops when the program exits. One run at a time: the installation is locked
# while its program runs.
set -euo pipefail
cd "$(dirname "$0")/.."

riprendi=0
if [ "${1:-}" = "--riprendi" ]; then
  riprendi=1
  shift
fi
installazione="$PWD/installazione"

# A second run would delete the installation under the running program.
exec 9>"$PWD/.installazione.lock"
if ! flock -n 9; then
  echo "L'installazione di prova $installazione è in uso: un altro scripts/run.sh la sta eseguendo." >&2
  echo "Chiudere prima quel programma (o premere Ctrl+C nel suo terminale), poi riprovare." >&2
  exit 1
fi
if [ "$riprendi" = 1 ] && [ ! -x "$installazione/VESTRAMIL" ]; then
  echo "Nessuna installazione di prova in $installazione: avviare prima scripts/run.sh." >&2
  exit 1
fi

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(VESTRAMIL crea_base_dati_vuota server_regionale_demo schermata_display)
for t in platform_ui controls_boxbase Velbox Dunbox; do targets+=("$t"); done
# The build as one progress line; its whole output goes to a log file.
log_compilazione="$PWD/build/compilazione.log"
avanzamento() {
  local riga ultima=""
  while IFS= read -r riga; do
    if [[ $riga =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      ultima="${BASH_REMATCH[1]}/${BASH_REMATCH[2]}"
      [ -t 1 ] && printf '\rCompilazione: %s ' "$ultima"
    fi
  done
  [ -t 1 ] && printf '\r\033[K'
  return 0
}
set +o pipefail
cmake --build build --parallel "${JOBS:-$(nproc)}" --target "${targets[@]}" 2>&1 | tee "$log_compilazione" | avanzamento
esito_compilazione=${PIPESTATUS[0]}
set -o pipefail
if [ "$esito_compilazione" != 0 ]; then
  echo "Compilazione non riuscita. Le ultime righe del registro $log_compilazione:" >&2
  tail -n 30 "$log_compilazione" >&2
  exit 1
fi
echo "Compilazione completata (registro: $log_compilazione)."

if [ "$riprendi" = 0 ]; then
  rm -rf "$installazione"
  cmake --install build --prefix "$installazione" >/dev/null
  echo "Nuova installazione di prova: $installazione"
else
  echo "Installazione di prova esistente: $installazione"
fi

processi=()
cartella_runtime=""
fine() {
  for p in "${processi[@]}"; do kill "$p" 2>/dev/null || true; done
  if [ -n "$cartella_runtime" ]; then rm -rf "$cartella_runtime"; fi
}
trap fine EXIT
trap 'exit 130' INT TERM

# Qt wants a private runtime folder of the user's; a session without one gets its own (mode 0700).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  cartella_runtime=$(mktemp -d "${TMPDIR:-/tmp}/vestramil-runtime.XXXXXX")
  chmod 0700 "$cartella_runtime"
  export XDG_RUNTIME_DIR="$cartella_runtime"
fi

registro="$installazione/server_regionale_demo.log"
# A folder that takes no file (read-only, a full disk) keeps the server from starting: its log goes
# elsewhere, so that what it says can be shown.
if ! { echo "server_regionale_demo --folder $installazione" >"$registro"; } 2>/dev/null; then
  registro=$(mktemp "${TMPDIR:-/tmp}/server_regionale_demo.XXXXXX")
fi
build/tests/installazione_demo/server_regionale_demo --folder "$installazione" >"$registro" 2>&1 &
processi+=($!)
for _ in $(seq 1 150); do
  grep -q '^PRONTO' "$registro" && break
  if ! kill -0 "${processi[0]}" 2>/dev/null; then
    # It says why on its error output (another server on this installation, a certificate not made...).
    echo "Il server regionale di prova non è partito; dal suo registro $registro:" >&2
    cat "$registro" >&2
    exit 1
  fi
  sleep 0.2
done
grep -q '^PRONTO' "$registro" || { echo "Il server regionale di prova non risponde." >&2; exit 1; }
echo "Server regionale di prova su https://127.0.0.1:$(sed -n 's/^PRONTO //p' "$registro")"

status=0
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "VESTRAMIL è avviato; per fermarlo chiudere le sue finestre (o Ctrl+C qui)."
  "$installazione/VESTRAMIL" "$@" || status=$?
  exit "$status"
fi

# No display: a virtual one, and a picture of what the program shows there.
numero=$(mktemp)
Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp 8>"$numero" 2>/dev/null &
processi+=($!)
for _ in $(seq 1 50); do [ -s "$numero" ] && break; sleep 0.1; done
display=":$(cat "$numero")"
rm -f "$numero"
[ "$display" != ":" ] || { echo "Impossibile avviare il display virtuale (Xvfb)." >&2; exit 1; }
schermata="$installazione/schermata_avvio.png"
rm -f "$schermata"
cat <<EOF
Questo computer non ha un display: VESTRAMIL è un programma a finestre e ha bisogno di un display.
Gira ora sul display virtuale $display (Xvfb), dove le sue finestre non si vedono da qui.
La schermata della sua prima finestra sarà salvata in $schermata
Per fermarlo: Ctrl+C in questo terminale (chiude il programma e il server di prova).
Per usarlo davvero: avviare scripts/run.sh (o scripts/run.sh --riprendi) da una sessione grafica.
EOF
DISPLAY="$display" "$installazione/VESTRAMIL" "$@" &
programma=$!
processi+=("$programma")
(DISPLAY="$display" build/tests/installazione_demo/schermata_display "$schermata" 60 2>/dev/null &&
  echo "Schermata salvata: $schermata" || echo "Nessuna finestra apparsa in 60 s: nessuna schermata.") &
processi+=($!)
wait "$programma" || status=$?
echo "VESTRAMIL è terminato (codice $status)."
exit "$status"
