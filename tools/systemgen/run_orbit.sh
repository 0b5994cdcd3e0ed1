#!/usr/bin/env bash
# Runs the orbit search (codes as unions of orbits of random small groups of isometries) on every
# (z, d, R) whose best code is still above the stated row count of a directory entry, at low
# priority. Improvements are saved into data/systems/codes/ as they come. LANES processes share
# the list (lane K takes every LANES-th entry from K).
#   [GEN=path/to/systemgen] [MINWORDS=0] [MAXWORDS=...] [PER_GROUP=10]
#       tools/systemgen/run_orbit.sh SECONDS [SEED] [LANES] [LANE]
set -euo pipefail
exec tools/systemgen/run_open.sh "${3:-1}" "${4:-0}" orbit "${1:-60}" "${2:-1}" "${PER_GROUP:-10}"
