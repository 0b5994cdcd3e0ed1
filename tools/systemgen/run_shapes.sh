#!/usr/bin/env bash
# Runs the syndrome-group search one group at a time: for every (z, d, R) whose best code is still
# above the stated row count of a directory entry (see open_entries.sh), every syndrome group that
# fits (systemgen shapes) with at most MAXSYN syndromes gets SECONDS of its own, at low priority.
# A plain group run shares its time among all groups; a single group given the whole time finds
# what the shared run misses ((6,7;2) = 1296 took 8 s in 2^4 x 3^4). LANES processes share the
# list of spaces (lane K takes every LANES-th from K); MINWORDS/MAXWORDS limit their size.
# COLUMNS=1 runs the search with moving columns (--columns) instead, on every group whose code
# would have at least MINROWS percent (97) of the target's rows, whatever its number of syndromes:
# 20 s per group found (5,6;1) = 1620, (5,7;1) = 4374 and (2,10;3) = 324.
# DESCEND=1 starts every group at the most syndromes whose code is still below the code known
# (--descend), so that the groups between the target and the code known are tried as well.
#   [GEN=path/to/systemgen] [MINWORDS=0] [MAXWORDS=...] [MAXSYN=16] [COLUMNS=1 [MINROWS=97]] [DESCEND=1]
#   tools/systemgen/run_shapes.sh SECONDS [SEED] [LANES] [LANE]
set -euo pipefail
seconds=${1:-60}
seed=${2:-1}
gen=${GEN:-build/tools/systemgen/systemgen}
columns=${COLUMNS:-0}
if [ "$columns" = 1 ]; then
  maxsyn=${MAXSYN:-1000000000}
  minrows=${MINROWS:-97}
  extra=--columns
else
  maxsyn=${MAXSYN:-16}
  minrows=${MINROWS:-0}
  extra=
fi
descend=
if [ "${DESCEND:-0}" = 1 ]; then
  descend=--descend
fi
tools/systemgen/open_entries.sh "$gen" "${MINWORDS:-0}" "${MAXWORDS:-2000000}" "${3:-1}" "${4:-0}" |
  while read -r n z d r target; do
    "$gen" shapes "$z" "$d" "$r" "$target" $descend 2>/dev/null |
      while read -r mb mt syndromes rows q; do
        [ "$syndromes" -le "$maxsyn" ] || continue
        [ $((rows * 100)) -ge $((target * minrows)) ] || continue
        echo "== $z/$d R$r target $target: group 2^$mb x 3^$mt, $syndromes syndromes, $rows rows ($n words)"
        nice -n 10 "$gen" group "$z" "$d" "$r" "$target" "$seconds" "$seed" --shape "$mb" "$mt" $extra $descend </dev/null 2>&1 |
          grep -E "saved" || true
      done
  done
