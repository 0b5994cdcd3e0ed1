#!/usr/bin/env bash
# Runs the weighted local search on every (z, d, R) whose best code is still above the stated row
# count of a directory entry, smallest spaces first, at low priority. START=fresh (the default)
# starts each run from a greedy cover and descends one row at a time; START=known starts from the
# best code known and searches one row below it. Improvements are saved into data/systems/codes/
# as they come. The best tabu tenure differs from space to space, so every entry is run once for
# each tenure in TENURES. LANES processes share the list (lane K takes every LANES-th entry from K).
#   [START=fresh|known] [TENURES="6 12 25 45"] [MINWORDS=0] tools/systemgen/run_weighted.sh
#       SECONDS [SEED] [MAXWORDS] [LANES] [LANE]
set -euo pipefail
secs=${1:-30}
seed=${2:-1}
maxwords=${3:-2000000}
lanes=${4:-1}
lane=${5:-0}
tenures=${TENURES:-6 12 25 45}
gen=build/tools/systemgen/systemgen
$gen table 2>/dev/null | awk '/ABOVE/ { split($2, a, "/"); print a[2], a[3], a[1]-1, a[4] }' |
  awk '{ k = $1 " " $2 " " $3; if (!(k in t) || $4 < t[k]) t[k] = $4 } END { for (k in t) print k, t[k] }' |
  awk -v min="${MINWORDS:-0}" -v max="$maxwords" '{ n = 2^$1 * 3^$2; if (n > min && n <= max) print n, $1, $2, $3, $4 }' |
  sort -n -k1,1 -k4,4 | awk -v l="$lanes" -v k="$lane" '(NR - 1) % l == k' |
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
