// Draws the program's own pictures and writes them as 1-bit BMP files: the centre emblem
// rusgerb.bmp and the frame patterns r1.bmp .. r4.bmp. Usage: velmo_make_assets assets/
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>

#include "tools/bmp_writer.h"

namespace {

using std::numbers::pi;

struct Vec {
  double x = 0;
  double y = 0;
};

Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double k) {
  return {a.x * k, a.y * k};
}
double dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
double length(Vec a) {
  return std::hypot(a.x, a.y);
}
Vec unitAt(double angle) {
  return {std::cos(angle), std::sin(angle)};
}
// A quarter turn clockwise on the screen (y grows downward).
Vec perpendicular(Vec a) {
  return {-a.y, a.x};
}

using Shape = std::function<bool(Vec)>;

// Ink or paper per pixel; a shape inks the pixels whose centres it holds. Shapes are drawn in
// units of `pixelsPerUnit` pixels, so a picture can be made finer than the units it is
// designed in.
class Mask {
 public:
  Mask(int width, int height, int pixelsPerUnit = 1)
      : width_(width * pixelsPerUnit),
        height_(height * pixelsPerUnit),
        pixelsPerUnit_(pixelsPerUnit),
        ink_(width_ * height_, false) {}

  void paint(const Shape& shape, bool ink = true) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (shape({(x + 0.5) / pixelsPerUnit_, (y + 0.5) / pixelsPerUnit_})) {
          ink_[y * width_ + x] = ink;
        }
      }
    }
  }
  void erase(const Shape& shape) { paint(shape, false); }

  int width() const { return width_; }
  int height() const { return height_; }
  bool ink(int x, int y) const { return ink_[y * width_ + x]; }

 private:
  int width_;
  int height_;
  int pixelsPerUnit_;
  std::vector<bool> ink_;
};

bool writeBmp(const Mask& mask, const std::filesystem::path& path) {
  velmo::BmpLayout layout;
  layout.bitsPerPixel = 1;
  layout.palette = {velmo::clBlack, velmo::clWhite};
  const std::vector<std::uint8_t> bytes =
      velmo::encodeBmp(layout, mask.width(), mask.height(),
                       [&mask](int x, int y) { return mask.ink(x, y) ? 0u : 1u; });
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// ---- Shapes -------------------------------------------------------------------------------

Shape disc(Vec centre, double radius) {
  return [=](Vec p) { return length(p - centre) <= radius; };
}

// Inside the polygon by the even-odd rule.
Shape polygon(std::vector<Vec> points) {
  return [points = std::move(points)](Vec p) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec a = points[i];
      const Vec b = points[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
    }
    return inside;
  };
}

// A regular five-pointed star with one point upward.
Shape star(Vec centre, double outer) {
  const double inner = outer * std::sin(pi / 10) / std::sin(3 * pi / 10);
  std::vector<Vec> points;
  for (int i = 0; i < 10; ++i) {
    points.push_back(centre + unitAt(-pi / 2 + i * pi / 5) * (i % 2 == 0 ? outer : inner));
  }
  return polygon(std::move(points));
}

// A pointed leaf: the lens between two circles, from `base` along `direction` (a unit vector).
Shape leaf(Vec base, Vec direction, double leafLength, double leafWidth) {
  const double half = leafLength / 2;
  const double bulge = leafWidth / 2;
  const double radius = (half * half + bulge * bulge) / (2 * bulge);
  const Vec middle = base + direction * half;
  const Vec side = perpendicular(direction) * (radius - bulge);
  return [=](Vec p) {
    return length(p - (middle + side)) <= radius && length(p - (middle - side)) <= radius;
  };
}

// A heater shield: straight top and sides, the lower part two arcs meeting in a point. `inset`
// shrinks it evenly, which gives its borders.
Shape shield(Vec centre, double halfWidth, double top, double tip, double inset) {
  const double radius = 2 * halfWidth;
  const double shoulder = tip - halfWidth * std::sqrt(3.0);  // where the arcs begin
  return [=](Vec p) {
    const Vec d = p - centre;
    const double x = std::abs(d.x);
    if (d.y < top + inset || x > halfWidth - inset) {
      return false;
    }
    return d.y <= shoulder || length(Vec{x + halfWidth, d.y - shoulder}) <= radius - inset;
  };
}

Shape without(Shape a, Shape b) {
  return [=](Vec p) { return a(p) && !b(p); };
}

// The pictures are drawn four times finer than the units they are designed in, so that they
// stay sharp in a seal drawn four times finer than the working canvas; the working canvas
// samples them down to the same look.
constexpr int kFineness = 4;

// ---- The centre emblem -------------------------------------------------------------------

// A shield with a star, framed by two laurel branches that cross under it, tied with a bow,
// and a small star between the branch tips.
Mask drawEmblem() {
  constexpr int side = 270;
  const Vec centre{side / 2.0, side / 2.0 - 7};
  Mask mask(side, side, kFineness);

  constexpr double wreathRadius = 104;
  constexpr double stemHalf = 1.8;
  for (int hand : {-1, 1}) {
    // Angles are measured from the bottom of the wreath, up the left (-1) or right (+1) side.
    const auto at = [&](double t) {
      return centre + Vec{hand * -std::sin(t), std::cos(t)} * wreathRadius;
    };
    const auto towardTip = [&](double t) { return Vec{hand * -std::cos(t), -std::sin(t)}; };
    const double first = -0.22;
    const double last = 2.45;
    mask.paint([&](Vec p) {
      const Vec d = p - centre;
      const double t = std::atan2(hand * -d.x, d.y);
      return t >= first && t <= last && std::abs(length(d) - wreathRadius) <= stemHalf;
    });
    constexpr int leaves = 13;
    for (int k = 0; k < leaves; ++k) {
      const double t = 0.3 + k * (last - 0.3) / leaves;
      const double size = 1.0 - 0.4 * k / leaves;
      const Vec along = towardTip(t);
      const Vec outward = (at(t) - centre) * (1 / wreathRadius);
      for (int sideOfStem : {1, -1}) {
        const double lift = 0.62;
        const Vec direction = along * std::cos(lift) + outward * (sideOfStem * std::sin(lift));
        const double shift = sideOfStem > 0 ? 0 : 0.5 * (last - 0.3) / leaves;
        const Vec base = at(t + shift);
        const double scale = sideOfStem > 0 ? size : 0.85 * size;
        mask.paint(leaf(base, direction, 30 * scale, 11 * scale));
        // The midrib, in paper.
        mask.erase([=](Vec p) {
          const Vec d = p - base;
          const double a = dot(d, direction);
          return a > 5 * scale && a < 20 * scale &&
                 std::abs(dot(d, perpendicular(direction))) < 0.6;
        });
      }
    }
    mask.paint(leaf(at(last), towardTip(last), 22, 8));
  }

  // The bow where the stems cross: two loops and two tails with notched ends.
  const Vec knot = centre + Vec{0, wreathRadius};
  for (int hand : {-1, 1}) {
    const Vec loopDirection = unitAt(hand > 0 ? -0.35 : pi + 0.35);
    mask.paint(without(leaf(knot, loopDirection, 25, 14),
                       leaf(knot + loopDirection * 7, loopDirection, 14, 6)));
    const double tailLength = 29;
    const Vec down = Vec{hand * 0.45, 1} * (1 / length(Vec{0.45, 1}));
    const Vec across = perpendicular(down) * 3.5;
    mask.paint(polygon({knot + down * 3 + across, knot + down * 3 - across,
                        knot + down * tailLength - across, knot + down * (tailLength - 5),
                        knot + down * tailLength + across}));
  }
  mask.paint(disc(knot, 5.5));

  const Vec shieldCentre = centre + Vec{0, -2};
  const auto shieldAt = [&](double inset) { return shield(shieldCentre, 54, -60, 70, inset); };
  mask.paint(without(shieldAt(0), shieldAt(6)));
  mask.paint(without(shieldAt(9), shieldAt(12)));
  mask.paint(star(shieldCentre + Vec{0, -2}, 38));
  mask.paint(star(centre + Vec{0, -wreathRadius - 3}, 13));
  return mask;
}

// ---- Frame patterns ------------------------------------------------------------------------

// The band is drawn with one picture column per outline sample and one row per layer. On the
// default circle (radius 350 pixels, 1440 samples, 40 pictures of 36 samples) a sample spans
// 1.53 pixels of outline, so the patterns are drawn in those proportions: u runs along the
// outline from the picture's start, v across the band from its outer edge, both in pixels.
constexpr int samplesPerPicture = 36;
const double samplePitch = 2 * pi * 350 / 1440;
const double pictureLength = samplesPerPicture * samplePitch;

Mask drawFrame(int layers, const Shape& pattern, int fineness = kFineness) {
  Mask mask(samplesPerPicture, layers, fineness);
  mask.paint([&](Vec p) { return pattern({p.x * samplePitch, p.y}); });
  return mask;
}

// Position within a repeat of `period` along the outline.
double within(double u, double period) {
  return u - period * std::floor(u / period);
}

// A twisted cord: short strokes slanting across the whole band.
Shape cord() {
  return [](Vec p) {
    const double period = pictureLength / 12;
    return within(p.x + 0.9 * p.y, period) < 0.55 * period;
  };
}

// A running key: each unit a square spiral rising from the inner rim, under an outer rim. The
// key is laid out on square cells of 2 samples by 3 layers.
Shape runningKey() {
  static const char* const rows[] = {
      "#########",  //
      ".........",  //
      "########.",  //
      "#......#.",  //
      "#.####.#.",  //
      "#.#....#.",  //
      "#.######.",  //
      "#........",  //
      "#########",
  };
  return [](Vec p) {
    const double cellLength = 2 * samplePitch;
    const int column = static_cast<int>(std::floor(p.x / cellLength)) % 9;
    const int row = std::min(8, static_cast<int>(p.y / 3));
    return rows[row][column] == '#';
  };
}

// Two waves crossing each other between two rims, with a dot in every loop.
Shape guilloche() {
  return [](Vec p) {
    const double period = pictureLength / 2;
    const double middle = 13.5;
    const double amplitude = 7;
    const double phase = 2 * pi * p.x / period;
    const double slope = amplitude * 2 * pi / period * std::cos(phase);
    const double stretch = std::sqrt(1 + slope * slope);
    const double offset = amplitude * std::sin(phase);
    const bool wave = std::abs(p.y - middle - offset) / stretch <= 1.2 ||
                      std::abs(p.y - middle + offset) / stretch <= 1.2;
    const double u = within(p.x, period / 2) - period / 4;
    const bool dot = std::hypot(u, p.y - middle) <= 2.2;
    return p.y < 3 || p.y > 24.5 || wave || dot;
  };
}

// The frame picture the window holds at start, one column of 20 pixels from the outside in:
// 7 ink, 9 paper, 4 ink. The first numbered frame is this very picture, so that a design
// saved at start draws the same band when it is restored and "r1.bmp" is loaded.
Mask startFrame() {
  Mask mask(1, 20);
  mask.paint([](Vec p) { return p.y < 7 || p.y > 16; });
  return mask;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  // Thicknesses as the frame switch sets them: 1 mm, 0,3 mm, 1,5 mm and 1,5 mm.
  const std::pair<const char*, Mask> pictures[] = {
      {"rusgerb.bmp", drawEmblem()},          {"r1.bmp", startFrame()},
      {"r2.bmp", drawFrame(5, cord())},       {"r3.bmp", drawFrame(27, runningKey())},
      {"r4.bmp", drawFrame(27, guilloche())},
  };
  for (const auto& [name, mask] : pictures) {
    if (!writeBmp(mask, folder / name)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], name);
      return 2;
    }
  }
  return 0;
}
