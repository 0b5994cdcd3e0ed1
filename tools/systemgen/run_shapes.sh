#!/usr/bin/env bash
# Runs the syndrome-group search one group at a time: for every (z, d, R) whose best code is still
# above the stated row count of a directory entry (see open_entries.sh), every syndrome group that
# fits (systemgen shapes) with at most MAXSYN syndromes gets SECONDS of its own, at low priority.
# A plain group run shares its time among all groups; a single group given the whole time finds
# what the shared run misses ((6,7;2) = 1296 took 8 s in 2^4 x 3^4). LANES processes share the
# list of spaces (lane K takes every LANES-th from K); MINWORDS/MAXWORDS limit their size.
#   [GEN=path/to/systemgen] [MINWORDS=0] [MAXWORDS=...] [MAXSYN=16] tools/systemgen/run_shapes.sh SECONDS [SEED] [LANES] [LANE]
set -euo pipefail
seconds=${1:-60}
seed=${2:-1}
gen=${GEN:-build/tools/systemgen/systemgen}
maxsyn=${MAXSYN:-16}
tools/systemgen/open_entries.sh "$gen" "${MINWORDS:-0}" "${MAXWORDS:-2000000}" "${3:-1}" "${4:-0}" |
  while read -r n z d r target; do
    "$gen" shapes "$z" "$d" "$r" "$target" 2>/dev/null |
      while read -r mb mt syndromes rows q; do
        [ "$syndromes" -le "$maxsyn" ] || continue
        echo "== $z/$d R$r target $target: group 2^$mb x 3^$mt, $syndromes syndromes, $rows rows ($n words)"
        nice -n 10 "$gen" group "$z" "$d" "$r" "$target" "$seconds" "$seed" --shape "$mb" "$mt" </dev/null 2>&1 |
          grep -E "saved" || true
      done
  done
