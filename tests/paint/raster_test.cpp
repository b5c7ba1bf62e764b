// Protects the rasterising algorithms: which pixels lines, rectangles, ellipses and polygons
// light, each exactly once, and that a window only selects from them.
#include "paint/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmo::raster {
namespace {

using Picture = std::vector<std::string>;
using Pixel = std::pair<int, int>;  // (x, y)

// What a rasteriser reported, with how often each pixel came.
struct Collected {
  std::map<Pixel, int> counts;
  std::vector<Pixel> order;

  void plot(int x, int y) {
    ++counts[{x, y}];
    order.push_back({x, y});
  }
  void span(int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
      plot(x, y);
    }
  }
  auto plotter() {
    return [this](int x, int y) { plot(x, y); };
  }
  auto spanner() {
    return [this](int y, int x0, int x1) { span(y, x0, x1); };
  }
  std::set<Pixel> pixels() const {
    std::set<Pixel> result;
    for (const auto& [pixel, count] : counts) {
      result.insert(pixel);
    }
    return result;
  }
  bool eachOnce() const {
    for (const auto& [pixel, count] : counts) {
      if (count != 1) {
        return false;
      }
    }
    return true;
  }
  // '#' for reported pixels in the width x height area from (left, top).
  Picture picture(int left, int top, int width, int height) const {
    Picture rows(static_cast<std::size_t>(height),
                 std::string(static_cast<std::size_t>(width), '.'));
    for (const auto& [pixel, count] : counts) {
      const int x = pixel.first - left;
      const int y = pixel.second - top;
      if (x >= 0 && y >= 0 && x < width && y < height) {
        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
      }
    }
    return rows;
  }
};

std::set<Pixel> linePixels(Point a, Point b, LineEnd end, const Window& window = {}) {
  Collected c;
  line(a, b, end, window, c.plotter());
  EXPECT_TRUE(c.eachOnce());
  return c.pixels();
}

bool touching(Pixel p, Pixel q) {
  return std::abs(p.first - q.first) <= 1 && std::abs(p.second - q.second) <= 1;
}

TEST(RasterLine, KnownLines) {
  // Protects the laying rule: X drives on equal extents, the minor step on error >= 0.
  struct Case {
    Point from, to;
    std::vector<Pixel> expected;  // in laying order
  };
  const Case cases[] = {
      {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {{4, 2}, {0, 0}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {{5, 5}, {5, 5}, {{5, 5}}},
      {{0, 0}, {2, 1}, {{0, 0}, {1, 1}, {2, 1}}},  // a tie steps away from the start
      {{0, 1}, {2, 0}, {{0, 1}, {1, 0}, {2, 0}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{0, 0}, {-3, 3}, {{-3, 3}, {-2, 2}, {-1, 1}, {0, 0}}},
      {{2, 7}, {2, 4}, {{2, 4}, {2, 5}, {2, 6}, {2, 7}}},
      {{-2, 0}, {1, 0}, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}},
      // One end point in each octant around (0, 0).
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {{0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {{0, 0}, {-2, 5}, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}, {-2, 4}, {-2, 5}}},
      {{0, 0}, {-5, 2}, {{-5, 2}, {-4, 2}, {-3, 1}, {-2, 1}, {-1, 0}, {0, 0}}},
      {{0, 0}, {-5, -2}, {{-5, -2}, {-4, -2}, {-3, -1}, {-2, -1}, {-1, 0}, {0, 0}}},
      {{0, 0}, {-2, -5}, {{-2, -5}, {-2, -4}, {-1, -3}, {-1, -2}, {0, -1}, {0, 0}}},
      {{0, 0}, {2, -5}, {{2, -5}, {2, -4}, {1, -3}, {1, -2}, {0, -1}, {0, 0}}},
      {{0, 0}, {5, -2}, {{0, 0}, {1, 0}, {2, -1}, {3, -1}, {4, -2}, {5, -2}}},
  };
  for (const Case& c : cases) {
    Collected got;
    line(c.from, c.to, LineEnd::Drawn, {}, got.plotter());
    EXPECT_EQ(got.order, c.expected)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
  }
}

TEST(RasterLine, SkippedEndAndSinglePoint) {
  // Protects LineTo's rule: the end pixel is left out, whichever end the line is laid from.
  EXPECT_EQ(linePixels({0, 0}, {4, 2}, LineEnd::Skipped),
            (std::set<Pixel>{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
  EXPECT_EQ(linePixels({4, 2}, {0, 0}, LineEnd::Skipped),
            (std::set<Pixel>{{1, 1}, {2, 1}, {3, 2}, {4, 2}}));
  EXPECT_TRUE(linePixels({5, 5}, {5, 5}, LineEnd::Skipped).empty());
  EXPECT_EQ(linePixels({5, 5}, {6, 5}, LineEnd::Skipped), (std::set<Pixel>{{5, 5}}));
}

TEST(RasterLine, PropertiesOfRandomLines) {
  // Protects every line: one pixel per driving step, 8-connected, within half a pixel of the
  // true line, the same both ways, and the skipped end is exactly the end pixel.
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> coordinate(-20, 20);
  for (int n = 0; n < 2000; ++n) {
    const Point a{coordinate(random), coordinate(random)};
    const Point b{coordinate(random), coordinate(random)};
    Collected got;
    line(a, b, LineEnd::Drawn, {}, got.plotter());
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    ASSERT_EQ(got.order.size(), static_cast<std::size_t>(steps + 1));
    ASSERT_TRUE(got.eachOnce());
    for (std::size_t i = 1; i < got.order.size(); ++i) {
      ASSERT_TRUE(touching(got.order[i - 1], got.order[i]));
    }
    const std::set<Pixel> pixels = got.pixels();
    ASSERT_TRUE(pixels.count({a.x, a.y}) && pixels.count({b.x, b.y}));
    for (const auto& [x, y] : pixels) {
      // The distance along the minor axis times the driving extent: at most half an extent.
      const long long off =
          std::llabs(static_cast<long long>(y - a.y) * dx - static_cast<long long>(x - a.x) * dy);
      ASSERT_LE(2 * off, steps);
    }
    ASSERT_EQ(linePixels(b, a, LineEnd::Drawn), pixels);
    std::set<Pixel> withoutEnd = pixels;
    withoutEnd.erase({b.x, b.y});
    ASSERT_EQ(linePixels(a, b, LineEnd::Skipped), withoutEnd);
  }
}

TEST(RasterLine, WindowSelectsFromTheWholeLine) {
  // Protects clipping: a window reports exactly the whole line's pixels inside it, also when
  // the walk starts part-way along a long line.
  std::mt19937 random(99);
  std::uniform_int_distribution<int> coordinate(-300, 300);
  std::uniform_int_distribution<int> corner(-30, 30);
  for (int n = 0; n < 300; ++n) {
    const Point a{coordinate(random), coordinate(random)};
    const Point b{coordinate(random), coordinate(random)};
    const int x0 = corner(random);
    const int y0 = corner(random);
    const Window window{x0, y0, x0 + corner(random) + 30, y0 + corner(random) + 30};
    for (const LineEnd end : {LineEnd::Drawn, LineEnd::Skipped}) {
      std::set<Pixel> expected;
      for (const Pixel& p : linePixels(a, b, end)) {
        if (window.contains(p.first, p.second)) {
          expected.insert(p);
        }
      }
      ASSERT_EQ(linePixels(a, b, end, window), expected);
    }
  }
}

TEST(RasterLine, ExtremeEndsAreExact) {
  // Protects lines between the farthest 32-bit points: the part in a window lies on the true
  // line (to half a pixel), is connected and has one pixel per column.
  const Point a{INT_MIN, -40};
  const Point b{INT_MAX, 60};
  Collected got;
  line(a, b, LineEnd::Drawn, Window{-50, -100, 49, 100}, got.plotter());
  ASSERT_EQ(got.order.size(), 100u);
  const __int128 dx = static_cast<__int128>(b.x) - a.x;
  const __int128 dy = b.y - a.y;
  for (std::size_t i = 0; i < got.order.size(); ++i) {
    const auto [x, y] = got.order[i];
    EXPECT_EQ(x, -50 + static_cast<int>(i));
    __int128 off = (static_cast<__int128>(y) - a.y) * dx - (static_cast<__int128>(x) - a.x) * dy;
    off = off < 0 ? -off : off;
    EXPECT_LE(2 * off, dx);
    if (i > 0) {
      EXPECT_TRUE(touching(got.order[i - 1], got.order[i]));
    }
  }
}

TEST(RasterRectangle, OutlineAndInterior) {
  // Protects rectangles: the outline on the box's first and last rows and columns, the interior
  // strictly inside, every pixel once, nothing for an empty box.
  struct Case {
    Rect box;
    Picture outline;
    Picture interior;
  };
  const Case cases[] = {
      {{1, 1, 5, 4},
       {"......", ".####.", ".#..#.", ".####.", "......"},
       {"......", "......", "..##..", "......", "......"}},
      {{1, 1, 2, 4}, {"...", ".#.", ".#.", ".#.", "..."}, {"...", "...", "...", "...", "..."}},
      {{1, 1, 4, 2}, {"......", ".###..", "......"}, {"......", "......", "......"}},
      {{1, 1, 3, 3}, {"....", ".##.", ".##.", "...."}, {"....", "....", "....", "...."}},
      {{1, 1, 1, 4}, {"...", "...", "...", "...", "..."}, {"...", "...", "...", "...", "..."}},
      {{1, 1, 4, 1}, {"......", "......"}, {"......", "......"}},
  };
  for (const Case& c : cases) {
    Collected outline;
    Collected interior;
    rectangleOutline(c.box, {}, outline.spanner());
    rectangleInterior(c.box, {}, interior.spanner());
    const int width = static_cast<int>(c.outline.front().size());
    const int height = static_cast<int>(c.outline.size());
    EXPECT_EQ(outline.picture(0, 0, width, height), c.outline);
    EXPECT_EQ(interior.picture(0, 0, width, height), c.interior);
    EXPECT_TRUE(outline.eachOnce());
    EXPECT_EQ(outline.counts.size() + interior.counts.size(),
              static_cast<std::size_t>(c.box.width() * c.box.height()));
  }
}

TEST(RasterRectangle, CornersInAnyOrderAndWindow) {
  // Protects normalising swapped corners and clipping of the outline to a window.
  EXPECT_EQ(normalized(5, 4, 1, 1), (Rect{1, 1, 5, 4}));
  EXPECT_EQ(normalized(1, 4, 5, 1), (Rect{1, 1, 5, 4}));
  Collected got;
  rectangleOutline({-2, -2, 3, 3}, Window{0, 0, 9, 9}, got.spanner());
  EXPECT_EQ(got.picture(0, 0, 4, 4), (Picture{"..#.", "..#.", "###.", "...."}));
}

// The outline and interior of an ellipse, collected.
struct EllipsePixels {
  Collected outline;
  Collected interior;
};

EllipsePixels ellipsePixels(Rect box, const Window& window = {}) {
  EllipsePixels got;
  for (const EllipseRow& row : ellipseRows(box, window)) {
    row.outline(window, got.outline.spanner());
    row.interior(window, got.interior.spanner());
  }
  return got;
}

TEST(RasterEllipse, SmallEllipsesAsPictures) {
  // Protects the look of small ellipses: round, touching the box sides, interior inside.
  struct Case {
    Rect box;
    Picture outline;  // '#' outline, 'o' interior
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, {"#"}},
      {{0, 0, 2, 2}, {"##", "##"}},
      {{0, 0, 3, 3}, {".#.", "#o#", ".#."}},
      {{0, 0, 4, 4}, {".##.", "#oo#", "#oo#", ".##."}},
      {{0, 0, 5, 5}, {".###.", "#ooo#", "#ooo#", "#ooo#", ".###."}},
      {{0, 0, 7, 7}, {"..###..", ".#ooo#.", "#ooooo#", "#ooooo#", "#ooooo#", ".#ooo#.", "..###.."}},
      {{0, 0, 9, 4}, {"..#####..", "##ooooo##", "##ooooo##", "..#####.."}},
      {{0, 0, 7, 3}, {".#####.", "#ooooo#", ".#####."}},
      {{0, 0, 2, 5}, {"##", "##", "##", "##", "##"}},
      {{0, 0, 6, 1}, {"######"}},
      {{0, 0, 1, 4}, {"#", "#", "#", "#"}},
  };
  for (const Case& c : cases) {
    const EllipsePixels got = ellipsePixels(c.box);
    Picture picture = got.outline.picture(0, 0, c.box.width(), c.box.height());
    for (const auto& [pixel, count] : got.interior.counts) {
      char& cell =
          picture[static_cast<std::size_t>(pixel.second)][static_cast<std::size_t>(pixel.first)];
      cell = cell == '#' ? '!' : 'o';
    }
    EXPECT_EQ(picture, c.outline) << c.box.width() << "x" << c.box.height();
  }
}

// Checks the shape properties of the ellipse in a box from (0, 0); returns a failure
// description or "".
std::string ellipseFaults(int width, int height) {
  enum Cell : char { outside, outline, interior };
  // One pixel of margin all round, reached from outside when the outline is closed.
  const int gridWidth = width + 2;
  std::vector<char> grid(static_cast<std::size_t>(gridWidth * (height + 2)), outside);
  auto cell = [&](int x, int y) -> char& {
    return grid[static_cast<std::size_t>((y + 1) * gridWidth + x + 1)];
  };
  bool twice = false;
  bool outOfBox = false;
  auto mark = [&](char kind) {
    return [&, kind](int y, int x0, int x1) {
      for (int x = x0; x <= x1; ++x) {
        outOfBox = outOfBox || x < 0 || x >= width || y < 0 || y >= height;
        if (!outOfBox) {
          twice = twice || cell(x, y) != outside;
          cell(x, y) = kind;
        }
      }
    };
  };
  for (const EllipseRow& row : ellipseRows({0, 0, width, height}, {})) {
    row.outline({}, mark(outline));
    row.interior({}, mark(interior));
  }
  if (outOfBox) {
    return "outside the box";
  }
  if (twice) {
    return "a pixel reported twice";
  }
  bool touchesLeft = false, touchesRight = false, touchesTop = false, touchesBottom = false;
  int ringSize = 0;
  Pixel ringPixel{};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char kind = cell(x, y);
      if (kind != cell(width - 1 - x, y) || kind != cell(x, height - 1 - y)) {
        return "not symmetric";
      }
      if (width == height && kind != cell(y, x)) {
        return "circle not symmetric about the diagonal";
      }
      if (kind == outline) {
        touchesLeft = touchesLeft || x == 0;
        touchesRight = touchesRight || x == width - 1;
        touchesTop = touchesTop || y == 0;
        touchesBottom = touchesBottom || y == height - 1;
        ++ringSize;
        ringPixel = {x, y};
      }
    }
  }
  if (!touchesLeft || !touchesRight || !touchesTop || !touchesBottom) {
    return "does not touch every side";
  }
  // Floods over the cells accepted by `enter`, with the given steps; returns how many it reached.
  auto flood = [&](Pixel start, auto enter, const std::vector<Pixel>& steps) {
    std::vector<char> seen(grid.size(), 0);
    std::vector<Pixel> todo{start};
    seen[static_cast<std::size_t>((start.second + 1) * gridWidth + start.first + 1)] = 1;
    int reached = 0;
    while (!todo.empty()) {
      const Pixel p = todo.back();
      todo.pop_back();
      ++reached;
      for (const Pixel& step : steps) {
        const Pixel q{p.first + step.first, p.second + step.second};
        if (q.first < -1 || q.first > width || q.second < -1 || q.second > height) {
          continue;
        }
        char& visited = seen[static_cast<std::size_t>((q.second + 1) * gridWidth + q.first + 1)];
        if (!visited && enter(cell(q.first, q.second))) {
          visited = 1;
          todo.push_back(q);
        }
      }
    }
    return reached;
  };
  const std::vector<Pixel> kingSteps{{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                     {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  const std::vector<Pixel> rookSteps{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  if (flood(
          ringPixel, [](char kind) { return kind == outline; }, kingSteps) != ringSize) {
    return "outline not 8-connected";
  }
  // Closed: stepping 4-wise from outside over everything but the outline reaches exactly the
  // pixels that are neither outline nor interior, never the interior.
  const int outsideCells =
      static_cast<int>(std::count(grid.begin(), grid.end(), static_cast<char>(outside)));
  bool leaked = false;
  const int reached = flood(
      {-1, -1},
      [&](char kind) {
        leaked = leaked || kind == interior;
        return kind != outline;
      },
      rookSteps);
  if (leaked) {
    return "outline not closed";
  }
  if (reached != outsideCells) {
    return "a hole that is neither outline nor interior";
  }
  return "";
}

TEST(RasterEllipse, ShapeOfEveryBoxUpTo40) {
  // Protects every small ellipse: each pixel once, in the box, symmetric, touching all sides,
  // a closed 8-connected outline with the interior exactly what it encloses.
  for (int width = 1; width <= 40; ++width) {
    for (int height = 1; height <= 40; ++height) {
      ASSERT_EQ(ellipseFaults(width, height), "") << width << "x" << height;
    }
  }
  for (const auto& [width, height] : {Pixel{140, 140}, Pixel{768, 300}, Pixel{300, 401}}) {
    EXPECT_EQ(ellipseFaults(width, height), "") << width << "x" << height;
  }
}

// The number of pixels of the ellipse's outline that do not have exactly two outline
// neighbours (the box is taken from (0, 0)).
int pixelsOffTheRing(int width, int height) {
  // One pixel of margin all round, so neighbours never fall off the grid.
  std::vector<char> grid(static_cast<std::size_t>((width + 2) * (height + 2)), 0);
  auto cell = [&](int x, int y) -> char& {
    return grid[static_cast<std::size_t>((y + 1) * (width + 2) + x + 1)];
  };
  for (const EllipseRow& row : ellipseRows({0, 0, width, height}, {})) {
    row.outline({}, [&](int y, int x0, int x1) {
      for (int x = x0; x <= x1; ++x) {
        cell(x, y) = 1;
      }
    });
  }
  int off = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (cell(x, y)) {
        int neighbours = -1;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            neighbours += cell(x + dx, y + dy);
          }
        }
        off += neighbours != 2;
      }
    }
  }
  return off;
}

TEST(RasterEllipse, CirclesAreCleanRings) {
  // Protects the look of circles: from 9 pixels across every circle is a ring one pixel thin
  // in which each pixel has exactly two neighbours; the start-up circle (7,7)-(147,147) also
  // keeps every pixel centre within three quarters of a pixel of the true circle.
  for (int size = 9; size <= 300; ++size) {
    EXPECT_EQ(pixelsOffTheRing(size, size), 0) << size;
  }
  const std::set<Pixel> ring = ellipsePixels({7, 7, 147, 147}).outline.pixels();
  for (const Pixel& p : ring) {
    const double distance = std::hypot(p.first - 76.5, p.second - 76.5);
    EXPECT_NEAR(distance, 69.5, 0.75) << p.first << "," << p.second;
  }
  EXPECT_TRUE(ring.count({7, 76}) && ring.count({7, 77}) && ring.count({146, 77}));
  EXPECT_TRUE(ring.count({76, 7}) && ring.count({77, 146}));
}

TEST(RasterEllipse, WindowSelectsRowsAndColumns) {
  // Protects clipping of ellipses: a window keeps exactly the whole ellipse's pixels in it.
  const Rect box{-20, -10, 41, 30};
  const Window window{0, 0, 15, 12};
  const EllipsePixels whole = ellipsePixels(box);
  const EllipsePixels part = ellipsePixels(box, window);
  for (const auto* pair : {&whole.outline, &whole.interior}) {
    const Collected& clipped = pair == &whole.outline ? part.outline : part.interior;
    std::set<Pixel> expected;
    for (const Pixel& p : pair->pixels()) {
      if (window.contains(p.first, p.second)) {
        expected.insert(p);
      }
    }
    EXPECT_EQ(clipped.pixels(), expected);
  }
  EXPECT_TRUE(ellipseRows({0, 0, 0, 5}, {}).empty());
  EXPECT_TRUE(ellipseRows({0, 0, 5, 0}, {}).empty());
}

struct PolygonPixels {
  Collected interior;
  Collected outline;
};

PolygonPixels polygonPixels(const std::vector<Point>& points, const Window& window = {}) {
  PolygonPixels got;
  polygonInterior(points, window, got.interior.spanner());
  polygonOutline(points, window, got.outline.plotter());
  return got;
}

TEST(RasterPolygon, InteriorsAsPictures) {
  // Protects polygon interiors: pixel centres inside by the even-odd rule, half-open edges.
  struct Case {
    std::vector<Point> points;
    Picture interior;
  };
  const Case cases[] = {
      {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {"####.", "####.", "####.", "####.", "....."}},
      {{{0, 0}, {6, 0}, {0, 6}},
       {"######.", "#####..", "####...", "###....", "##.....", "#......", "......."}},
      // A quadrilateral turned like a frame band cell.
      {{{1, 0}, {5, 2}, {3, 5}, {0, 3}},
       {"......", ".##...", ".####.", "#####.", "..##..", "......"}},
      // Concave: a U.
      {{{0, 0}, {2, 0}, {2, 3}, {4, 3}, {4, 0}, {6, 0}, {6, 5}, {0, 5}},
       {"##..##.", "##..##.", "##..##.", "######.", "######.", "......."}},
      // A comb of 20 points, more than fit the crossing list kept on the stack.
      {{{0, 5}, {0, 0}, {2, 0}, {2, 3}, {3, 3},  {3, 0},  {5, 0},  {5, 3},  {6, 3},  {6, 0},
        {8, 0}, {8, 3}, {9, 3}, {9, 0}, {11, 0}, {11, 3}, {12, 3}, {12, 0}, {14, 0}, {14, 5}},
       {"##.##.##.##.##.", "##.##.##.##.##.", "##.##.##.##.##.", "##############.",
        "##############.", "..............."}},
      // A pentagram crosses itself: the even-odd rule leaves its centre empty.
      {{{5, 0}, {8, 9}, {0, 3}, {10, 3}, {2, 9}},
       {"...........", ".....#.....", ".....#.....", "####..####.", "..##...##..", "...#...#...",
        "...#..#....", "...##.##...", "...#...#...", "...........", "..........."}},
  };
  for (const Case& c : cases) {
    const PolygonPixels got = polygonPixels(c.points);
    const int width = static_cast<int>(c.interior.front().size());
    const int height = static_cast<int>(c.interior.size());
    EXPECT_EQ(got.interior.picture(0, 0, width, height), c.interior);
    EXPECT_TRUE(got.interior.eachOnce());
  }
}

TEST(RasterPolygon, OutlineIsTheClosedChainOfLines) {
  // Protects polygon outlines: every edge as a line without its end pixel, closed back to the
  // first point, so each vertex is lit.
  const PolygonPixels square = polygonPixels({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  EXPECT_EQ(square.outline.picture(0, 0, 5, 5),
            (Picture{"#####", "#...#", "#...#", "#...#", "#####"}));
  EXPECT_TRUE(square.outline.eachOnce());
  const PolygonPixels triangle = polygonPixels({{0, 0}, {4, 2}, {0, 4}});
  EXPECT_EQ(triangle.outline.picture(0, 0, 5, 5),
            (Picture{"#....", "###..", "#..##", "###..", "#...."}));
}

TEST(RasterPolygon, DegeneratePolygonsDrawTheirOutline) {
  // Protects polygons without area: no interior, the outline pixels only.
  const PolygonPixels twoPoints = polygonPixels({{0, 0}, {4, 2}});
  EXPECT_TRUE(twoPoints.interior.counts.empty());
  EXPECT_EQ(twoPoints.outline.pixels(), linePixels({0, 0}, {4, 2}, LineEnd::Drawn));
  const PolygonPixels onePoint = polygonPixels({{3, 3}, {3, 3}, {3, 3}, {3, 3}});
  EXPECT_TRUE(onePoint.interior.counts.empty());
  EXPECT_EQ(onePoint.outline.pixels(), (std::set<Pixel>{{3, 3}}));
  const PolygonPixels flat = polygonPixels({{0, 2}, {5, 2}, {3, 2}});
  EXPECT_TRUE(flat.interior.counts.empty());
  EXPECT_EQ(flat.outline.pixels(), linePixels({0, 2}, {5, 2}, LineEnd::Drawn));
  EXPECT_TRUE(polygonPixels({}).outline.counts.empty());
}

TEST(RasterPolygon, WindowAndFarPoints) {
  // Protects clipping of polygons and exact crossings for far-away vertices.
  const std::vector<Point> points{{-30, -7}, {25, 3}, {9, 40}, {-12, 22}};
  const Window window{0, 0, 10, 10};
  const PolygonPixels whole = polygonPixels(points);
  const PolygonPixels part = polygonPixels(points, window);
  std::set<Pixel> expected;
  for (const Pixel& p : whole.interior.pixels()) {
    if (window.contains(p.first, p.second)) {
      expected.insert(p);
    }
  }
  EXPECT_EQ(part.interior.pixels(), expected);
  // A triangle reaching to the 32-bit limits: its left edge x = -y * 2^31 / (2^31 - 1) lies just
  // left of -y on every row seen, so the rows start exactly at -y.
  Collected huge;
  polygonInterior(std::vector<Point>{{0, 0}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
                  Window{-5, 0, 5, 3}, huge.spanner());
  EXPECT_EQ(huge.picture(-5, 0, 11, 4),
            (Picture{"...........", "....##.....", "...####....", "..######..."}));
}

}  // namespace
}  // namespace velmo::raster
