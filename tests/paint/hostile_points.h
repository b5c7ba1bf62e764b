#pragma once

// Points of hostile figures for the painter's tests: near a given area, far beyond it, at the
// ends of the 32-bit range, and slivers whose points pair a place near the area in one
// direction with one far off in the other. Seeded, so every run draws the same figures.

#include <climits>
#include <cstddef>
#include <random>
#include <vector>

#include "paint/geometry.h"

namespace velmo::test {

class HostilePoints {
 public:
  HostilePoints(unsigned seed, Rect near) : random_(seed), near_(near) {}

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  int coordinate() {
    switch (pick(0, 5)) {
      case 0:
        return pick(near_.left - 4, near_.right + 4);
      case 1:
        return pick(-3000, 3000);
      case 2:
        return pick(-2100000, 2100000);
      case 3:
        return pick(0, 1) == 0 ? INT_MIN + pick(0, 3) : INT_MAX - pick(0, 3);
      default:
        return pick(INT_MIN, INT_MAX);
    }
  }

  // `count` points anywhere, or a steep or a flat sliver by the area.
  std::vector<Point> figure(std::size_t count) {
    std::vector<Point> points(count);
    const int kind = pick(0, 2);
    const Point near{pick(near_.left - 4, near_.right + 4), pick(near_.top - 4, near_.bottom + 4)};
    for (Point& p : points) {
      if (kind == 0) {
        p = {coordinate(), coordinate()};
      } else if (kind == 1) {
        p = {near.x + pick(-3, 3), pick(0, 1) == 0 ? coordinate() : near.y + pick(-3, 3)};
      } else {
        p = {pick(0, 1) == 0 ? coordinate() : near.x + pick(-3, 3), near.y + pick(-3, 3)};
      }
    }
    return points;
  }

 private:
  std::mt19937 random_;
  Rect near_;
};

}  // namespace velmo::test
