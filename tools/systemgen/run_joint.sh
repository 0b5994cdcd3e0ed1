#!/usr/bin/env bash
# Joint matrix-and-syndrome searches for the ternary entries, one process at a time at low
# priority; each success is saved into data/systems/codes/.
#   tools/systemgen/run_joint.sh SECONDS [SEED]
set -euo pipefail
secs=${1:-60}
seed=${2:-1}
gen=build/tools/systemgen/systemgen
# n R m |S|   (code size |S| · 3^(n−m)); targets found earlier keep their command in their code file
while read -r n r m s; do
  echo "== 0/$n R$r: $m x $n matrix, $s syndromes"
  nice -n 10 $gen joint 0 "$n" "$r" "$m" "$s" "$secs" 400 "$seed" 2>&1 | grep -v "^construction failed" || true
done <<'LIST'
9 1 6 47
11 1 5 13
13 3 8 5
9 3 6 2
10 3 7 4
9 2 7 24
LIST
