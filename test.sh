#!/usr/bin/env bash
# Installs what is missing, builds Velmora with its tools and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/setup.sh"
install_missing_packages
configure_and_build --tools
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
