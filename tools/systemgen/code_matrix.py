#!/usr/bin/env python3
"""The parity-check matrix of a code's group of translations, for `group --shape MB MT --matrices`.

    code_matrix.py CODEFILE

CODEFILE holds rows as systemgen writes them (digits 4/5 for the two-way coordinates, 1/2/3 for
the three-way ones; lines starting with # are comments). The translations of the code (every t with
code + t = code) form a group K = K2 × K3, a binary linear code on the two-way part and a ternary
one on the three-way part, and the code is a union of cosets of K. The script writes one line for
`--matrices`: a comment with the shape (MB = z − dim K2, MT = d − dim K3) and the number of
cosets, then the columns of a parity-check matrix of K, the two-way ones (MB bits each) before the
three-way ones (MT digits each), every column written row 1 first. The coordinates of each kind are
reordered so that the unit vectors come first, as the group search expects of its columns; the
code the group search builds from the matrix is then the same up to that order of coordinates.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import code_classes  # noqa: E402


def read_rows(path):
    rows = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            rows.append(line)
    if not rows:
        sys.exit(f"{path}: no rows")
    z = sum(1 for ch in rows[0] if ch in '45')
    if any(ch in '45' for ch in rows[0][z:]) or any(ch not in '45' for ch in rows[0][:z]):
        sys.exit(f"{path}: the two-way digits must come first")
    code = []
    for r in rows:
        if len(r) != len(rows[0]) or any(ch not in '45' for ch in r[:z]) or any(ch not in '123' for ch in r[z:]):
            sys.exit(f"{path}: row {r!r} does not fit the first row")
        code.append(tuple(int(ch) - 4 for ch in r[:z]) + tuple(int(ch) - 1 for ch in r[z:]))
    return z, len(rows[0]) - z, code


def translations(z, code):
    """Every t with code + t = code."""
    q = [2] * z + [3] * (len(code[0]) - z)
    words = set(code)
    add = lambda a, b: tuple((x + y) % m for x, y, m in zip(a, b, q))
    sub = lambda a, b: tuple((x - y) % m for x, y, m in zip(a, b, q))
    first = code[0]
    kept = []
    for r in code:
        t = sub(r, first)
        if all(add(c, t) in words for c in code):
            kept.append(t)
    return kept


def parity_columns(gens, n, q):
    """Columns of a parity-check matrix [I | -A^T] of the span of gens over F_q (code_classes'
    parity_check), and the order of coordinates they belong to (the non-pivot coordinates first)."""
    code_classes.Q = q  # code_classes works over one field at a time
    reduced, k = code_classes.rank(gens)
    basis = reduced[:k]  # gens is every word of the code: most rows reduce to zero
    pivots = [next(c for c in range(n) if row[c]) for row in basis]
    free = [c for c in range(n) if c not in pivots]
    return [[int(x) for x in col] for col in code_classes.parity_check(basis, n)], free + pivots


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    z, d, code = read_rows(sys.argv[1])
    kept = translations(z, code)
    binary = [t[:z] for t in kept if not any(t[z:])]
    ternary = [t[z:] for t in kept if not any(t[:z])]
    if len(binary) * len(ternary) != len(kept):
        sys.exit("the translations do not split into a binary and a ternary part")
    bcols, border = parity_columns(binary, z, 2) if z else ([], [])
    tcols, torder = parity_columns(ternary, d, 3) if d else ([], [])
    mb = len(bcols[0]) if bcols else 0
    mt = len(tcols[0]) if tcols else 0
    if (z and not mb) or (d and not mt):
        # Columns of no digits cannot be written for --matrices.
        sys.exit("the translations hold every word of one kind: no matrix to write")
    cosets = len(code) // len(kept)
    # The matrix must give the code's rows exactly `cosets` syndromes (each coset one).
    syndromes = set()
    for row in code:
        b = tuple(sum(c[i] * row[j] for c, j in zip(bcols, border)) % 2 for i in range(mb))
        t = tuple(sum(c[i] * row[z + j] for c, j in zip(tcols, torder)) % 3 for i in range(mt))
        syndromes.add((b, t))
    if len(syndromes) != cosets:
        sys.exit(f"the matrix gives {len(syndromes)} syndromes, not {cosets}")
    text = ' '.join(''.join(map(str, c)) for c in bcols + tcols)
    print(f"# shape {mb} {mt}: {cosets} cosets of {len(kept)} words; coordinates in the order "
          f"{' '.join(str(c + 1) for c in border + [z + c for c in torder])}")
    print(f"{cosets}\t{text}")


if __name__ == '__main__':
    main()
