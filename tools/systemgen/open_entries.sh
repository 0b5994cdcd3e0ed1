#!/usr/bin/env bash
# Lists every (z, d, R) whose best code is still above the stated row count of a directory entry,
# as "words z d R target" (target: the smallest stated count of that space), smallest spaces
# first, without targets below the sphere-covering bound. Only spaces of more than MINWORDS and at
# most MAXWORDS words; with LANES > 1 only every LANES-th line, starting from line LANE, so that
# several processes can share the list.
#   tools/systemgen/open_entries.sh GEN [MINWORDS] [MAXWORDS] [LANES] [LANE]
set -euo pipefail
gen=$1
min=${2:-0}
max=${3:-2000000}
lanes=${4:-1}
lane=${5:-0}
$gen table 2>/dev/null | awk '/ABOVE/ { split($2, a, "/"); print a[2], a[3], a[1]-1, a[4] }' |
  awk '{ k = $1 " " $2 " " $3; if (!(k in t) || $4 < t[k]) t[k] = $4 } END { for (k in t) print k, t[k] }' |
  awk -v min="$min" -v max="$max" '
    function binom(n, k,   r, i) { if (k < 0 || k > n) return 0; r = 1; for (i = 1; i <= k; i++) r = r * (n - k + i) / i; return r }
    {
      n = 2^$1 * 3^$2
      # The sphere-covering bound: below it no code exists, so such a target is not searched.
      ball = 0
      for (i = 0; i <= $3; i++) for (b = 0; b <= i; b++) ball += binom($1, b) * binom($2, i - b) * 2^(i - b)
      if (n > min && n <= max && $4 * ball >= n) print n, $1, $2, $3, $4
    }' |
  sort -n -k1,1 -k4,4 | awk -v l="$lanes" -v k="$lane" '(NR - 1) % l == k'
