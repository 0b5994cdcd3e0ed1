#!/usr/bin/env python3
"""The ternary linear [N, K] codes up to monomial equivalence, one per line.

A code is given by the N columns of a generator matrix, each a point of the projective space
PG(K-1, 3) or zero; two codes are equivalent (coordinates permuted, coordinates scaled) exactly
when their column multisets lie in one orbit of GL(K, 3). The multisets are joined along the
generators of GL(K, 3) with a union-find, one representative per orbit whose columns span F3^K.

    code_classes.py N K groups     ZEROS <TAB> the code's generators as an `orbit --group` text
                                   (a union of cosets of the code is a union of orbits of its
                                   translations)
    code_classes.py N K matrices   ZEROS <TAB> a parity-check matrix [I | -P^T] for
                                   `group --shape 0 N-K --matrices` (N - K columns of unit vectors,
                                   then K columns of N - K digits); codes holding a word of weight 1
                                   (a zero column) are left out

ZEROS is the number of coordinates where every codeword is 0. Sizes: N = 9, K = 3 gives 299 codes
(C(22, 9) = 497,420 multisets, a few seconds).
"""

import itertools
import sys


def normalized(v):
    for x in v:
        if x:
            return tuple((y * x) % 3 for y in v)  # x is its own inverse modulo 3
    return tuple(v)


def rank(rows):
    rows = [list(r) for r in rows]
    r = 0
    for c in range(len(rows[0]) if rows else 0):
        p = next((i for i in range(r, len(rows)) if rows[i][c]), None)
        if p is None:
            continue
        rows[r], rows[p] = rows[p], rows[r]
        rows[r] = [(x * rows[r][c]) % 3 for x in rows[r]]
        for i in range(len(rows)):
            if i != r and rows[i][c]:
                f = rows[i][c]
                rows[i] = [(x - f * y) % 3 for x, y in zip(rows[i], rows[r])]
        r += 1
    return rows, r


def classes(n, k):
    points = sorted({normalized(v) for v in itertools.product(range(3), repeat=k) if any(v)})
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
    d = [row[:] for row in identity]
    d[0][0] = 2
    generators.append(d)

    def image(m, p):
        return normalized(tuple(sum(m[i][j] * p[j] for j in range(k)) % 3 for i in range(k)))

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
        texts.append(" ".join(f"{j + 1}:{'120' if x == 1 else '201'}" for j, x in enumerate(row) if x))
    return ", ".join(texts)


def parity_check(generator, n):
    reduced, k = rank(generator)
    pivots = [next(c for c in range(n) if row[c]) for row in reduced]
    free = [c for c in range(n) if c not in pivots]
    m = len(free)
    columns = ["".join("1" if j == i else "0" for j in range(m)) for i in range(m)]
    columns += ["".join(str((-row[c]) % 3) for c in free) for row in reduced]
    return columns


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("groups", "matrices"):
        sys.exit(__doc__)
    n, k = int(sys.argv[1]), int(sys.argv[2])
    for zeros, generator in classes(n, k):
        if sys.argv[3] == "groups":
            print(f"{zeros}\t{group_text(generator)}")
            continue
        columns = parity_check(generator, n)
        if any(set(c) == {"0"} for c in columns):
            continue
        print(f"{zeros}\t{' '.join(columns)}")


if __name__ == "__main__":
    main()
