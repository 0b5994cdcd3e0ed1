#!/usr/bin/env bash
# Runs one systemgen search over every (z, d, R) whose best code is still above the stated row
# count of a directory entry (see open_entries.sh), at low priority, as
# "systemgen COMMAND z d R target ARGS...". LANES processes share the list (lane K takes every
# LANES-th entry from K); MINWORDS/MAXWORDS limit the size of the spaces taken.
#   [GEN=path/to/systemgen] [MINWORDS=0] [MAXWORDS=...] tools/systemgen/run_open.sh LANES LANE COMMAND [ARGS...]
set -euo pipefail
lanes=$1
lane=$2
command=$3
shift 3
gen=${GEN:-build/tools/systemgen/systemgen}
tools/systemgen/open_entries.sh "$gen" "${MINWORDS:-0}" "${MAXWORDS:-2000000}" "$lanes" "$lane" |
  while read -r n z d r target; do
    echo "== $z/$d R$r target $target ($n words)"
    nice -n 10 "$gen" "$command" "$z" "$d" "$r" "$target" "$@" 2>&1 | grep -v "^construction failed" || true
  done
