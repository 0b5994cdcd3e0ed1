#!/usr/bin/env bash
# Runs the tabu search on every (z, d, R) whose best code is still above the stated row count of
# a directory entry, smallest spaces first, one process at a time and at low priority. Each search
# saves its improvements into data/systems/codes/ as it goes.
#   tools/systemgen/run_searches.sh SECONDS [SEED] [fresh|best] [MAXWORDS]
set -euo pipefail
secs=${1:-30}
seed=${2:-1}
mode=${3:-fresh}
maxwords=${4:-2000000}
gen=build/tools/systemgen/systemgen
$gen table 2>/dev/null | awk '/ABOVE/ { split($2, a, "/"); print a[2], a[3], a[1]-1, a[4] }' |
  awk '{ k = $1 " " $2 " " $3; if (!(k in t) || $4 < t[k]) t[k] = $4 } END { for (k in t) print k, t[k] }' |
  awk -v max="$maxwords" '{ n = 2^$1 * 3^$2; if (n <= max) print n, $0 }' | sort -n -k1,1 -k5,5 |
  while read -r n z d r target; do
    flag=""
    [ "$mode" = fresh ] && flag="--fresh"
    echo "== $z/$d R$r target $target ($n words)"
    nice -n 10 $gen search "$z" "$d" "$r" "$target" "$secs" "$seed" $flag 2>&1 | grep -v "^construction failed" || true
  done
