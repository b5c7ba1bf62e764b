#!/usr/bin/env python3
"""Expected values for the outline tests at the rounding boundaries of single precision.

Works in exact rational arithmetic and rounds to a given number of mantissa bits (24 for
single, 64 for extended) only where the outline's arithmetic rounds, so it does not share a
line of code or a floating-point unit with the program. Run it to print each case with the
value it gives in single precision and the value the same steps give when nothing is
rounded to single, so a case shows whether it tells the two apart.

    python3 tests/outline/rounding_cases.py
"""

from fractions import Fraction
from math import isqrt
import sys

SINGLE = 24
EXTENDED = 64


def round_bits(value, bits):
    """value rounded to the nearest binary number with `bits` significant bits, ties to even."""
    value = Fraction(value)
    if value == 0:
        return value
    sign = -1 if value < 0 else 1
    a = abs(value)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    # 2^e <= a < 2^(e+1); the last kept bit has the weight 2^(e - bits + 1).
    unit = Fraction(2) ** (e - bits + 1)
    return sign * round(a / unit) * unit  # Fraction.__round__ rounds half to even


def sqrt_bits(n, bits):
    """sqrt(n) of a non-negative integer, correctly rounded to `bits` significant bits."""
    if n == 0:
        return Fraction(0)
    shift = bits + 8
    scaled = n << (2 * shift)
    root = isqrt(scaled)
    if root * root == scaled:
        return round_bits(Fraction(root, 1 << shift), bits)
    # Strictly between root and root + 1, never a tie at the kept precision.
    return round_bits(Fraction(2 * root + 1, 1 << (shift + 1)), bits)


def ext(value):
    return round_bits(value, EXTENDED)


def rounded(value):
    """Round: to the nearest integer, ties to even."""
    return round(Fraction(value))


def liningt_foot(x1, y1, x2, y2, single=True):
    """The foot of the perpendicular from the centre to the line through the edge."""
    dx, dy = x2 - x1, y2 - y1
    along = -x1 * dx - dy * y1
    length_squared = dx * dx + dy * dy
    t = ext(Fraction(along, length_squared))
    if single:
        t = round_bits(t, SINGLE)
    return rounded(ext(ext(dx * t) + x1)), rounded(ext(ext(dy * t) + y1))


def getuline(x1, y1, x2, y2, px, py, single=True):
    cut = (lambda v: round_bits(v, SINGLE)) if single else (lambda v: v)
    if x2 == x1:
        k = cut(Fraction((y2 - y1) * 2))
    else:
        k = cut(ext(Fraction(y2 - y1, x2 - x1)))
    b = cut(ext(py - ext(px * k)))
    return k, b


def getsline(first, second, single=True):
    cut = (lambda v: round_bits(v, SINGLE)) if single else (lambda v: v)
    (k1, b1), (k2, b2) = first, second
    gap = ext(k1 - k2)
    rise = ext(b2 - b1)
    u = cut(ext(rise * 100000)) if gap == 0 else cut(ext(rise / gap))
    v = cut(ext(ext(k1 * u) + b1))
    return rounded(u), rounded(v)


def offset_foot(foot_x, foot_y, d, single=True):
    """An edge's foot moved by d along its own direction from the centre."""
    cut = (lambda v: round_bits(v, SINGLE)) if single else (lambda v: v)
    r = sqrt_bits(foot_x * foot_x + foot_y * foot_y, EXTENDED)
    f = cut(ext(Fraction(d) / r))
    ax = cut(ext(foot_x * f))
    ay = cut(ext(foot_y * f))
    return rounded(ext(foot_x + ax)), rounded(ext(foot_y + ay))


def corner(v0, v1, v2, off0, off1, single=True):
    """The offset corner at v1 between the moved edges v0 -> v1 and v1 -> v2."""
    first = getuline(*v0, *v1, *off0, single=single)
    second = getuline(*v1, *v2, *off1, single=single)
    return getsline(first, second, single=single)


def steps_for(dx, dy):
    """Round(1.5 x the edge's length)."""
    return rounded(ext(sqrt_bits(dx * dx + dy * dy, EXTENDED) * Fraction(3, 2)))


def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def offset_line(vertices, closed, d):
    """The offset line of an outline given as its vertices, worked out edge by edge.

    closed: the last vertex repeats the first (polygon, rectangle); otherwise a free polyline
    whose closing edge runs from the last vertex back to the first and has no points of its
    own. Edges of length 0 are left out: the corner at them is where the edges before and after
    them cross. Gives the points, edge by edge, and each edge's (start corner, end corner)."""
    count = len(vertices) - 1 if closed else len(vertices)
    edges = []
    for c in range(count):
        a = vertices[c]
        b = vertices[(c + 1) % len(vertices)]
        edges.append((a, b, not closed and c == count - 1))
    real = [e for e in edges if e[0] != e[1]]
    moved = []
    for a, b, _ in real:
        foot = liningt_foot(*a, *b)
        moved.append(offset_foot(*foot, d))

    def line_of(i):
        a, b, _ = real[i % len(real)]
        return getuline(*a, *b, *moved[i % len(real)])

    points, corners = [], []
    for i, (a, b, closing) in enumerate(real):
        start = getsline(line_of(i - 1), line_of(i))
        end = getsline(line_of(i), line_of(i + 1))
        corners.append((len(points), start, end))
        if closing:
            continue
        steps = steps_for(b[0] - a[0], b[1] - a[1])
        for m in range(steps + 1):
            points.append((start[0] + trunc_div((end[0] - start[0]) * m, steps),
                           start[1] + trunc_div((end[1] - start[1]) * m, steps)))
    return points, corners


def show_offset_line(title, vertices, closed, d):
    points, corners = offset_line(vertices, closed, d)
    print(f"{title}: {len(points)} points (last index {len(points) - 1})")
    for first, start, end in corners:
        print(f"    edge from point {first}: corner {start} to corner {end}")
    for p in sorted({0, len(points) - 1, len(points) // 3, len(points) // 2}):
        print(f"    point {p} = {points[p]}")


def report(title, single_value, extended_value):
    marker = "  differs" if single_value != extended_value else ""
    print(f"{title}: single {single_value}, extended {extended_value}{marker}")


def main():
    print("liningt foot points")
    for edge in [(-375, -380, -350, -355), (-100, -100, 100, -100), (200, 0, 0, 200),
                 (-380, -375, -355, -350), (3, 7, 250, 101), (-311, 17, 5, 333)]:
        report(f"  edge {edge}", liningt_foot(*edge), liningt_foot(*edge, single=False))

    print("offset feet")
    for foot, d in [((3, -2), -18), ((150, -150), -18), ((-362, -367), 17), ((7, 5), -3),
                    ((2, -2), -18), ((-11, 13), 9)]:
        report(f"  foot {foot} by {d}", offset_foot(*foot, d),
               offset_foot(*foot, d, single=False))

    print("offset corners")
    for v0, v1, v2, off0, off1 in [
        ((0, -300), (300, 100), (-300, 100), (-170, -18), (0, 80)),
        ((-100, -100), (100, -100), (100, 100), (0, -80), (80, 0)),
        ((0, 0), (3, 1), (1, 7), (1, 2), (3, 3)),
        ((10, -300), (310, 123), (-299, 101), (-170, -18), (5, 83)),
    ]:
        report(f"  corner at {v1}", corner(v0, v1, v2, off0, off1),
               corner(v0, v1, v2, off0, off1, single=False))
    print("offset lines of outlines with a repeated vertex")
    show_offset_line("  polyline closed on its first vertex, by -18",
                     [(-300, 100), (0, -300), (300, 100), (-300, 100)], False, -18)
    show_offset_line("  the same triangle as a closed polygon, by -18",
                     [(-300, 100), (0, -300), (300, 100), (-300, 100)], True, -18)
    show_offset_line("  rectangle with a corner clicked twice, by -18",
                     [(-250, -150), (250, -150), (250, -150), (250, 150), (-250, 150),
                      (-250, -150)], True, -18)
    show_offset_line("  open polyline with a point clicked twice, by -18",
                     [(-200, 200), (0, -250), (0, -250), (250, 150)], False, -18)
    return 0


if __name__ == "__main__":
    sys.exit(main())
