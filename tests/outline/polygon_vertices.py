#!/usr/bin/env python3
"""Expected vertices of the editor's regular polygons, where the mathematical vertex is a
rounding tie.

The angle of vertex k is worked out step by step in extended precision (64 significant bits,
each operation rounded to nearest, as the program's long double does), its cosine and sine to
60 digits and rounded once to extended precision, the product with the radius rounded again,
then Round (ties to even). Prints, for each case, the vertices in model units.

    python3 tests/outline/polygon_vertices.py
"""

from decimal import Decimal, getcontext
from fractions import Fraction
import sys

from rounding_cases import ext, rounded

getcontext().prec = 60
PI = Fraction(Decimal("3.14159265358979323846264338327950288419716939937510582097494459"))
PI_EXT = ext(PI)


def cos_sin(theta):
    """cos and sin of a rational angle, to 60 digits, as fractions."""
    x = Decimal(theta.numerator) / Decimal(theta.denominator)
    cos, sin = Decimal(0), Decimal(0)
    term = Decimal(1)  # x^i / i!
    for i in range(0, 120):
        if i % 4 == 0:
            cos += term
        elif i % 4 == 1:
            sin += term
        elif i % 4 == 2:
            cos -= term
        else:
            sin -= term
        term = term * x / (i + 1)
    return Fraction(cos), Fraction(sin)


def polygon(r, sides):
    centre = 77
    vertices = [(0, -5 * r)]
    previous = None
    for k in range(1, sides + 1):
        theta = ext(ext(ext(2 * PI_EXT * k) / sides) - PI_EXT / 2)
        cos, sin = cos_sin(theta)
        x = rounded(ext(ext(cos) * r)) + centre
        y = rounded(ext(ext(sin) * r)) + centre
        if k == 1 or (x, y) != previous:
            vertices.append(((x - centre) * 5, (y - centre) * 5))
            if sides == 3 and len(vertices) == 3:
                vertices[2] = (vertices[2][0], vertices[1][1])
                y = vertices[2][1] // 5 + centre
        previous = (x, y)
    return vertices


def main():
    for r, sides in [(5, 3), (13, 3), (5, 6), (21, 6), (5, 12), (13, 12), (7, 4)]:
        print(f"r {r}, {sides} sides: {polygon(r, sides)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
