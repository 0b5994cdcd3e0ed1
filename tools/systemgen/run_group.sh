#!/usr/bin/env bash
# Runs the syndrome-group search on every (z, d, R) whose best code is still above the stated row
# count of a directory entry, at low priority. Improvements are saved into data/systems/codes/ as
# they come. LANES processes share the list (lane K takes every LANES-th entry from K).
# MINWORDS/MAXWORDS limit the size of the spaces taken.
#   [GEN=path/to/systemgen] [MINWORDS=0] [MAXWORDS=...] tools/systemgen/run_group.sh SECONDS [SEED] [LANES] [LANE]
set -euo pipefail
secs=${1:-60}
seed=${2:-1}
lanes=${3:-1}
lane=${4:-0}
gen=${GEN:-build/tools/systemgen/systemgen}
$gen table 2>/dev/null | awk '/ABOVE/ { split($2, a, "/"); print a[2], a[3], a[1]-1, a[4] }' |
  awk '{ k = $1 " " $2 " " $3; if (!(k in t) || $4 < t[k]) t[k] = $4 } END { for (k in t) print k, t[k] }' |
  awk -v min="${MINWORDS:-0}" -v max="${MAXWORDS:-2000000}" '{ n = 2^$1 * 3^$2; if (n > min && n <= max) print n, $1, $2, $3, $4 }' |
  sort -n -k1,1 -k4,4 | awk -v l="$lanes" -v k="$lane" '(NR - 1) % l == k' |
  while read -r n z d r target; do
    echo "== $z/$d R$r target $target ($n words)"
    nice -n 10 $gen group "$z" "$d" "$r" "$target" "$secs" "$seed" 2>&1 | grep -v "^construction failed" || true
  done
