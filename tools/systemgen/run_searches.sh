#!/usr/bin/env bash
# Runs the tabu search on every (z, d, R) whose best code is still above the stated row count of
# a directory entry, closest gaps first, one process at a time and at low priority. Each search
# saves its improvements into data/systems/codes/ as it goes. Spaces up to FRESHMAX words start
# from a greedy cover, larger ones from the best construction.
#   tools/systemgen/run_searches.sh SECONDS [SEED] [MAXGAP] [FRESHMAX] [MAXWORDS]
set -euo pipefail
secs=${1:-30}
seed=${2:-1}
maxgap=${3:-1.25}
freshmax=${4:-50000}
maxwords=${5:-2000000}
gen=build/tools/systemgen/systemgen
$gen table 2>/dev/null | awk '/ABOVE/ { split($2, a, "/"); print a[2], a[3], a[1]-1, a[4], $4 }' |
  awk '{ k = $1 " " $2 " " $3; if (!(k in t) || $4 < t[k]) { t[k] = $4; h[k] = $5 } } END { for (k in t) print k, t[k], h[k] }' |
  awk -v max="$maxwords" -v gap="$maxgap" '{ n = 2^$1 * 3^$2; g = $5 / $4; if (n <= max && g <= gap) print g, n, $1, $2, $3, $4 }' |
  sort -n -k1,1 |
  while read -r g n z d r target; do
    flag=""
    [ "$n" -le "$freshmax" ] && flag="--fresh"
    echo "== $z/$d R$r target $target ($n words, gap $g) $flag"
    nice -n 10 $gen search "$z" "$d" "$r" "$target" "$secs" "$seed" $flag 2>&1 | grep -v "^construction failed" || true
  done
