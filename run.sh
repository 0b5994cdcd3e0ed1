#!/usr/bin/env bash
# Installs what is missing, builds Velmora (without the offline tools) and starts it.
# With --demo it first starts the try-out server on a free port of 127.0.0.1 and starts Velmora on
# a data folder whose settings point at it (a temporary one unless VELMORA_DATA is set); the server
# stops when Velmora ends. VELMORA_DEMO_SPEED sets how fast the replayed matchday runs (default 10).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
demo=false
if [ "${1:-}" = "--demo" ]; then
  demo=true
  shift
fi
source "$root/scripts/setup.sh"
install_missing_packages
configure_and_build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "Velmora braucht eine grafische Oberfläche: keine Anzeige gefunden (DISPLAY ist nicht gesetzt)." >&2
  exit 1
fi
if ! $demo; then
  exec "$root/build/app/velmora" "$@"
fi

data="${VELMORA_DATA:-$(mktemp -d -t velmora-probe-XXXXXX)}"
log="$(mktemp -t velmora-probeserver-XXXXXX)"
"$root/build/cli/velmora-cli" demo-server --port 0 --speed "${VELMORA_DEMO_SPEED:-10}" --prepare "$data" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 1 100); do
  grep -q "http://127.0.0.1:" "$log" && break
  if ! kill -0 "$server" 2>/dev/null; then
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
cat "$log"
echo "Datenordner: $data"
VELMORA_DATA="$data" "$root/build/app/velmora" "$@"
