#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install missing Debian packages, configure and build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install_missing_packages() {
  local wanted=() missing=()
  mapfile -t wanted < <(grep -v '^\s*#' "$root/scripts/packages.txt" | sed '/^\s*$/d')
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_and_build [--tools]: with --tools the offline generators in tools/ and their tests are
# built too, and the engine a second time under the sanitizers for the replay of the fuzz corpus
# (./test.sh); without them only the program (./run.sh). The choice is passed on every configure,
# so a build folder set up by one script is right for the other.
configure_and_build() {
  local build="$root/build" tools=OFF
  case "${1:-}" in
    --tools) tools=ON ;;
    "") ;;
    *) echo "configure_and_build: unknown argument $1" >&2; return 2 ;;
  esac
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${VELMORA_BUILD_TYPE:-Release}" \
    -DVELMORA_BUILD_TOOLS="$tools" -DVELMORA_FUZZ_REPLAY="$tools" >/dev/null
  cmake --build "$build" -j "$(nproc)"
}
