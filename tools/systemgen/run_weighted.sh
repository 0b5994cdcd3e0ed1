#!/usr/bin/env bash
# Runs the weighted local search on every (z, d, R) whose best code is still above the stated row
# count of a directory entry, smallest spaces first, at low priority. START=fresh (the default)
# starts each run from a greedy cover and descends one row at a time; START=known starts from the
# best code known and searches one row below it. Improvements are saved into data/systems/codes/
# as they come. The best tabu tenure differs from space to space, so every entry is run once for
# each tenure in TENURES. LANES processes share the list (lane K takes every LANES-th entry from K).
#   [GEN=path/to/systemgen] [START=fresh|known] [TENURES="6 12 25 45"] [MINWORDS=0] tools/systemgen/run_weighted.sh
#       SECONDS [SEED] [MAXWORDS] [LANES] [LANE]
set -euo pipefail
secs=${1:-30}
seed=${2:-1}
maxwords=${3:-2000000}
lanes=${4:-1}
lane=${5:-0}
tenures=${TENURES:-6 12 25 45}
gen=${GEN:-build/tools/systemgen/systemgen}
tools/systemgen/open_entries.sh "$gen" "${MINWORDS:-0}" "$maxwords" "$lanes" "$lane" |
  while read -r n z d r target; do
    echo "== $z/$d R$r target $target ($n words)"
    for t in $tenures; do
      if [ "${START:-fresh}" = known ]; then
        nice -n 10 $gen wsearch "$z" "$d" "$r" "$target" "$secs" "$seed" --tenure "$t" 2>&1
      else
        nice -n 10 $gen wsearch "$z" "$d" "$r" "$target" "$secs" "$seed" --fresh --tenure "$t" 2>&1
      fi | grep -v "^construction failed" || true
    done
  done
