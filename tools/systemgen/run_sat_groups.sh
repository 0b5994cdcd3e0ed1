#!/usr/bin/env bash
# Decides, with a SAT solver, whether (Z, D; R) has a cover below the code known that is a union of
# orbits of one of a family of regular groups: two to four of the generators
#   Cb  a cycle through every two-way coordinate     Cb2 two cycles through the halves of them
#   T   the complement of every two-way coordinate
#   Ct  a cycle through every three-way coordinate   Ct2 two cycles through the halves of them
#   A   +1 on every three-way coordinate             N   the negation of every three-way coordinate
# (never Cb with Cb2 or Ct with Ct2), the largest groups first. Each group gets SECONDS; at radius 3
# the solver settles most groups of up to about 1,000 orbits within seconds and leaves larger ones
# undecided. One line per group; covers found are saved like every orbit search result.
#   [GEN=path/to/systemgen] [SOLVER=cadical] [MAXGROUPS=1000]
#       tools/systemgen/run_sat_groups.sh Z D R TARGET [SECONDS=40]
set -euo pipefail
z=$1 d=$2 r=$3 target=$4 seconds=${5:-40}
gen=${GEN:-build/tools/systemgen/systemgen}
solver=${SOLVER:-cadical}

seq_from() { seq -s ' ' "$1" "$2"; }
maps() {  # maps FROM TO IMAGE: "J:IMAGE" for every coordinate J in FROM..TO
  local out="" j
  for ((j = $1; j <= $2; ++j)); do out+="${out:+ }$j:$3"; done
  echo "$out"
}

names=() texts=() orders=() exclusive=()
add() { names+=("$1"); texts+=("$2"); orders+=("$3"); }
# The two cycle generators of one kind never go together: the mask of both.
both_last_two() { exclusive+=($(( 3 << (${#names[@]} - 2) ))); }
if [ "$z" -ge 2 ]; then
  add Cb "($(seq_from 1 "$z"))" "$z"
  if [ "$z" -ge 4 ]; then
    h=$((z / 2))
    add Cb2 "($(seq_from 1 $h)) ($(seq_from $((h + 1)) "$z"))" $(( z % 2 ? h * (h + 1) : h ))
    both_last_two
  fi
fi
[ "$z" -ge 1 ] && add T "$(maps 1 "$z" 10)" 2
if [ "$d" -ge 2 ]; then
  add Ct "($(seq_from $((z + 1)) $((z + d))))" "$d"
  if [ "$d" -ge 4 ]; then
    h=$((d / 2))
    add Ct2 "($(seq_from $((z + 1)) $((z + h)))) ($(seq_from $((z + h + 1)) $((z + d))))" \
      $(( d % 2 ? h * (h + 1) : h ))
    both_last_two
  fi
fi
if [ "$d" -ge 1 ]; then
  add A "$(maps $((z + 1)) $((z + d)) 120)" 3
  add N "$(maps $((z + 1)) $((z + d)) 021)" 2
fi

n=${#names[@]}
groups=()
for ((m = 1; m < (1 << n); ++m)); do
  k=0 order=1 name="" text=""
  for ((i = 0; i < n; ++i)); do
    (( m >> i & 1 )) || continue
    k=$((k + 1)) order=$((order * orders[i]))
    name+="${name:+ + }${names[$i]}" text+="${text:+, }${texts[$i]}"
  done
  [ "$k" -ge 2 ] && [ "$k" -le 4 ] || continue
  for e in "${exclusive[@]}"; do (( (m & e) == e )) && continue 2; done
  groups+=("$order"$'\t'"$name"$'\t'"$text")
done

printf '%s\n' "${groups[@]}" | sort -t $'\t' -k1,1nr | head -n "${MAXGROUPS:-1000}" |
  while IFS=$'\t' read -r order name text; do
    line=$(SYSTEMGEN_VERBOSE=1 nice -n 10 "$gen" orbit "$z" "$d" "$r" "$target" "$seconds" 1 "$seconds" \
      --group "$text" --sat "$solver" </dev/null 2>&1 | grep -E 'orbits \(mean|saved' |
      sed 's/.*: \([0-9]* orbits\)/\1/' | awk '!seen[$0]++' | tr '\n' ' ' || true)  # no cover: status 1
    echo "$name (order about $order): $line"
  done
