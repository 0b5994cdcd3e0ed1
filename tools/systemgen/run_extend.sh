#!/usr/bin/env bash
# Runs the extension search (the weighted search with rows restricted to extensions of the rows of
# a smaller code) on every (z, d, R) whose best code is still above the stated row count of a
# directory entry, at low priority. Improvements are saved into data/systems/codes/ as they come.
# LANES processes share the list (lane K takes every LANES-th entry from K).
#   [GEN=path/to/systemgen] [MINWORDS=0] [MAXWORDS=...] [TENURE=12] [BASES=8] [FACTOR=1]
#       tools/systemgen/run_extend.sh SECONDS [SEED] [LANES] [LANE]
set -euo pipefail
secs=${1:-60}
seed=${2:-1}
lanes=${3:-1}
lane=${4:-0}
gen=${GEN:-build/tools/systemgen/systemgen}
tools/systemgen/open_entries.sh "$gen" "${MINWORDS:-0}" "${MAXWORDS:-2000000}" "$lanes" "$lane" |
  while read -r n z d r target; do
    echo "== $z/$d R$r target $target ($n words)"
    nice -n 10 $gen extend "$z" "$d" "$r" "$target" "$secs" "$seed" "${BASES:-8}" "${FACTOR:-1}" --tenure "${TENURE:-12}" 2>&1 |
      grep -v "^construction failed" || true
  done
