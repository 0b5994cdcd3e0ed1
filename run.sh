#!/usr/bin/env bash
# Installs what is missing, builds Velmora (without the offline tools) and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/setup.sh"
install_missing_packages
configure_and_build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "Velmora braucht eine grafische Oberfläche: keine Anzeige gefunden (DISPLAY ist nicht gesetzt)." >&2
  exit 1
fi
exec "$root/build/app/velmora" "$@"
