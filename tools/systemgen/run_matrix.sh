#!/usr/bin/env bash
# Runs the matrix method on the ternary entries (0 two-ways), one process at a time at low
# priority; each success is saved into data/systems/codes/.
#   tools/systemgen/run_matrix.sh SECONDS [SEED]
set -euo pipefail
secs=${1:-60}
seed=${2:-1}
gen=build/tools/systemgen/systemgen
# n R target
while read -r n r target; do
  echo "== 0/$n R$r target $target"
  nice -n 10 $gen matrix "$n" "$r" "$target" "$secs" "$seed" 2>&1 | grep -v "^construction failed" || true
done <<'LIST'
8 1 486
7 1 186
9 1 1269
10 1 3645
11 1 9477
6 2 17
7 2 34
9 2 219
10 2 555
9 3 54
10 3 108
11 3 243
13 3 1215
LIST
