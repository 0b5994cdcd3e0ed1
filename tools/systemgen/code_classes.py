#!/usr/bin/env python3
"""The binary or ternary linear [N, K] codes up to monomial equivalence, one per line.

A code is given by the N columns of a generator matrix, each a point of the projective space
PG(K-1, Q) or zero; two codes are equivalent (coordinates permuted, coordinates scaled) exactly
when their column multisets lie in one orbit of GL(K, Q). The multisets are joined along the
generators of GL(K, Q) with a union-find, one representative per orbit whose columns span F_Q^K.

    code_classes.py Q N K groups     ZEROS <TAB> the code's generators as an `orbit --group` text
                                     (a union of cosets of the code is a union of orbits of its
                                     translations; the coordinates are those of the binary part,
                                     from 1, or of the ternary part, from 1 as well: shift them by
                                     the number of two-ways for a mixed space)
    code_classes.py Q N K matrices   ZEROS <TAB> a parity-check matrix [I | -P^T] (N - K columns of
                                     unit vectors, then K columns of N - K digits, as
                                     `group --shape ... --matrices` reads them)

    code_classes.py mixed Z KB D KT  the groups of translations of a mixed space with Z two-ways and
                                     D three-ways: every binary [Z, KB] code with every ternary
                                     [D, KT] code (a group of translations of the mixed space is
                                     always such a product), one group text per line

Codes holding a word of weight 1 are left out (their cosets hold rows at distance 1).
ZEROS is the number of coordinates where every codeword is 0. Sizes: Q = 3, N = 9, K = 3 gives
255 codes (from C(22, 9) = 497,420 multisets, in a few seconds).
"""

import itertools
import sys


Q = 3


def normalized(v):
    for x in v:
        if x:
            return tuple((y * x) % Q for y in v)  # x is its own inverse modulo 2 and 3
    return tuple(v)


def rank(rows):
    rows = [list(r) for r in rows]
    r = 0
    for c in range(len(rows[0]) if rows else 0):
        p = next((i for i in range(r, len(rows)) if rows[i][c]), None)
        if p is None:
            continue
        rows[r], rows[p] = rows[p], rows[r]
        rows[r] = [(x * rows[r][c]) % Q for x in rows[r]]
        for i in range(len(rows)):
            if i != r and rows[i][c]:
                f = rows[i][c]
                rows[i] = [(x - f * y) % Q for x, y in zip(rows[i], rows[r])]
        r += 1
    return rows, r


def classes(n, k):
    points = sorted({normalized(v) for v in itertools.product(range(Q), repeat=k) if any(v)})
    points.append(tuple([0] * k))
    index = {p: i for i, p in enumerate(points)}
    identity = [[int(i == j) for j in range(k)] for i in range(k)]
    generators = []
    if k > 1:
        m = [row[:] for row in identity]
        m[0][1] = 1
        generators.append(m)
        generators.append([[int((i + 1) % k == j) for j in range(k)] for i in range(k)])
        if k > 2:
            t = [row[:] for row in identity]
            t[0], t[1] = t[1], t[0]
            generators.append(t)
    if Q == 3:
        d = [row[:] for row in identity]
        d[0][0] = 2
        generators.append(d)

    def image(m, p):
        return normalized(tuple(sum(m[i][j] * p[j] for j in range(k)) % Q for i in range(k)))

    maps = [[index[image(m, p)] for p in points] for m in generators]
    multisets = list(itertools.combinations_with_replacement(range(len(points)), n))
    position = {m: i for i, m in enumerate(multisets)}
    parent = list(range(len(multisets)))

    def find(x):
        while parent[x] != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x

    for i, m in enumerate(multisets):
        for f in maps:
            a, b = find(i), find(position[tuple(sorted(f[x] for x in m))])
            if a != b:
                parent[a] = b
    seen = set()
    for i, m in enumerate(multisets):
        root = find(i)
        if root in seen:
            continue
        seen.add(root)
        columns = [points[x] for x in m]
        generator = [[c[r] for c in columns] for r in range(k)]
        if rank(generator)[1] == k:
            yield sum(1 for x in m if x == len(points) - 1), generator


def group_text(generator):
    texts = []
    for row in generator:
        shift = {1: "10"} if Q == 2 else {1: "120", 2: "201"}
        texts.append(" ".join(f"{j + 1}:{shift[x]}" for j, x in enumerate(row) if x))
    return ", ".join(texts)


def parity_check(generator, n):
    reduced, k = rank(generator)
    pivots = [next(c for c in range(n) if row[c]) for row in reduced]
    free = [c for c in range(n) if c not in pivots]
    m = len(free)
    columns = ["".join("1" if j == i else "0" for j in range(m)) for i in range(m)]
    columns += ["".join(str((-row[c]) % Q) for c in free) for row in reduced]
    return columns


def useful(n, k):
    """The classes of [n, k] codes without a word of weight 1 (such a word puts rows at distance 1
    from each other: no use for a cover)."""
    for zeros, generator in classes(n, k):
        words = itertools.product(range(Q), repeat=k)
        if not any(sum(1 for c in zip(*generator) if sum(a * x for a, x in zip(u, c)) % Q) == 1 for u in words):
            yield zeros, generator


def texts(q, n, k, shift):
    """Group texts of the [n, k] codes over F_q, coordinates moved up by `shift`."""
    global Q
    if k == 0:
        return [""]
    Q = q
    out = []
    for _, generator in useful(n, k):
        rows = group_text(generator).split(", ")
        out.append(", ".join(" ".join(f"{int(j) + shift}:{m}" for j, m in (p.split(":") for p in r.split()))
                             for r in rows))
    return out


def main():
    global Q
    if len(sys.argv) == 6 and sys.argv[1] == "mixed":
        z, kb, d, kt = map(int, sys.argv[2:])
        for b in texts(2, z, kb, 0):
            for t in texts(3, d, kt, z):
                print(", ".join(x for x in (b, t) if x))
        return
    if len(sys.argv) != 5 or sys.argv[1] not in ("2", "3") or sys.argv[4] not in ("groups", "matrices"):
        sys.exit(__doc__)
    Q, n, k = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    for zeros, generator in useful(n, k):
        if sys.argv[4] == "groups":
            print(f"{zeros}\t{group_text(generator)}")
            continue
        columns = parity_check(generator, n)
        print(f"{zeros}\t{' '.join(columns)}")


if __name__ == "__main__":
    main()
