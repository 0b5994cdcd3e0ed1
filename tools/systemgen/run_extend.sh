#!/usr/bin/env bash
# Runs the extension search (the weighted search with rows restricted to extensions of the rows of
# a smaller code) on every (z, d, R) whose best code is still above the stated row count of a
# directory entry, at low priority. Improvements are saved into data/systems/codes/ as they come.
# LANES processes share the list (lane K takes every LANES-th entry from K).
#   [GEN=path/to/systemgen] [MINWORDS=0] [MAXWORDS=...] [TENURE=12] [BASES=8] [FACTOR=1]
#       tools/systemgen/run_extend.sh SECONDS [SEED] [LANES] [LANE]
set -euo pipefail
exec tools/systemgen/run_open.sh "${3:-1}" "${4:-0}" extend "${1:-60}" "${2:-1}" "${BASES:-8}" "${FACTOR:-1}" \
  --tenure "${TENURE:-12}"
