#!/usr/bin/env bash
# Runs the syndrome-group search on every (z, d, R) whose best code is still above the stated row
# count of a directory entry, at low priority. Improvements are saved into data/systems/codes/ as
# they come. LANES processes share the list (lane K takes every LANES-th entry from K).
# MINWORDS/MAXWORDS limit the size of the spaces taken.
#   [GEN=path/to/systemgen] [MINWORDS=0] [MAXWORDS=...] tools/systemgen/run_group.sh SECONDS [SEED] [LANES] [LANE]
set -euo pipefail
exec tools/systemgen/run_open.sh "${3:-1}" "${4:-0}" group "${1:-60}" "${2:-1}"
