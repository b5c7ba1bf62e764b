#!/usr/bin/env python3
"""Expected glyph places on an elliptic ring, worked out apart from the program.

The ring's inner ellipse is sampled at 1440 points in extended precision (64 significant
bits, each operation rounded to nearest), each point stored in single precision, and the
polyline's cumulative length kept in single precision; a glyph centred on sample h takes the
first point at or beyond h / outLast of the length, rounded, and the slope angle of the chord
to the next point. Sines, cosines and the arctangent are taken to 60 digits and rounded once.

    python3 tests/render/ellipse_places.py
"""

from decimal import Decimal, getcontext
from fractions import Fraction
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "outline"))
from rounding_cases import SINGLE, ext, round_bits, rounded, sqrt_bits  # noqa: E402
from polygon_vertices import PI_EXT, cos_sin  # noqa: E402

getcontext().prec = 60


def single(value):
    return round_bits(value, SINGLE)


def arctan(value):
    """arctan of a rational in 0..inf, to 60 digits: reduced below 1/4 by halving the angle."""
    x = Decimal(value.numerator) / Decimal(value.denominator)
    halvings = 0
    while x > Decimal("0.25"):
        x = x / (1 + (1 + x * x).sqrt())
        halvings += 1
    total, term, k = Decimal(0), x, 0
    while abs(term) > Decimal(10) ** -58:
        total += term / (2 * k + 1)
        term = -term * x * x
        k += 1
    return Fraction(total * (2 ** halvings))


def ring(semi_a, semi_b, offset):
    semi_x, semi_y = semi_a + offset, semi_b + offset
    xs, ys, lengths = [], [], []
    total = Fraction(0)
    step = ext(Fraction(1, 720))
    for i in range(1440):
        theta = ext(ext((i + 360) * PI_EXT) * step)
        cos, sin = cos_sin(theta)
        xs.append(single(ext(ext(cos) * semi_x)))
        ys.append(single(ext(ext(sin) * semi_y)))
        if i > 0:
            dx, dy = xs[i] - xs[i - 1], ys[i] - ys[i - 1]
            chord = ext(sqrt_fraction(ext(ext(dx * dx) + ext(dy * dy))))
            total = single(ext(total + chord))
        lengths.append(total)
    return xs, ys, lengths, total


def sqrt_fraction(value):
    """sqrt of a non-negative binary fraction, correctly rounded to 64 bits."""
    scale = 1 << 200
    return sqrt_bits(int(value * scale * scale), 64) / scale


def place(xs, ys, lengths, total, h, out_last=1439):
    t = single(ext(ext(h * total) / out_last))
    i = next(k for k in range(1440) if lengths[k] >= t)
    x, y = rounded(xs[i]), rounded(ys[i])
    j = i + 1 if i + 1 < 1440 else 0
    dx, dy = xs[i] - xs[j], ys[i] - ys[j]
    if dx == 0:
        phi = 360
    else:
        ratio = single(ext(abs(dy) / abs(dx)))
        inverse_pi = ext(1 / PI_EXT)
        phi = rounded(ext(ext(ext(ext(arctan(ratio)) * 180) * inverse_pi) * 4))
    a = phi - 360
    a = a + 720 if x < 0 else 1440 - a
    if y < 0:
        a = 1440 - a
    return (x + 384, y + 384), (1800 - a + 1440) % 1440


def main():
    xs, ys, lengths, total = ring(350, 200, -31)
    print(f"ellipse 350 x 200, ring at -31: total length {float(total)}")
    for h in [0, 1, 179, 360, 500, 719, 720, 1000, 1080, 1300, 1438]:
        anchor, angle = place(xs, ys, lengths, total, h)
        print(f"  sample {h}: anchor {anchor}, angle {angle}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
