// The seal measured from its ink, drawn finely enough that a pixel is a small part of the
// narrowest line a workshop can make: its size, its rim, and its narrow lines and gaps.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "check/ink_checks.h"
#include "check/narrow_runs.h"
#include "paint/color.h"

namespace velmo {

namespace {

constexpr int kRimRays = 720;

PixelMask inkMask(const Bitmap& ink) {
  PixelMask mask(ink.width(), ink.height());
  for (int y = 0; y < ink.height(); ++y) {
    const auto row = ink.row(y);
    std::uint8_t* cells = mask.cells.data() + static_cast<std::size_t>(y) * mask.width;
    for (int x = 0; x < ink.width(); ++x) {
      cells[x] = row[static_cast<std::size_t>(x)] != clWhite.value ? 1 : 0;
    }
  }
  return mask;
}

struct Extent {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  bool empty() const { return right < left; }
};

// The part of the ink's square round its extent with `margin` pixels of paper about it, as ink
// or as paper. Beyond the ink lies paper only, so lines are measured there as in the whole, and
// so are gaps when the margin holds a disc of the gap's width beside the ink.
struct MaskPart {
  PixelMask mask;
  int left;
  int top;
};

MaskPart partOf(const PixelMask& ink, const Extent& e, bool paper, int margin) {
  const int left = std::max(e.left - margin, 0);
  const int top = std::max(e.top - margin, 0);
  const int right = std::min(e.right + margin, ink.width - 1);
  const int bottom = std::min(e.bottom + margin, ink.height - 1);
  MaskPart part{PixelMask(right - left + 1, bottom - top + 1), left, top};
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      part.mask.set(x - left, y - top, ink.at(x, y) != paper);
    }
  }
  return part;
}

Extent inkExtent(const PixelMask& ink) {
  Extent extent;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      if (ink.at(x, y)) {
        extent.left = std::min(extent.left, x);
        extent.right = std::max(extent.right, x);
        extent.top = std::min(extent.top, y);
        extent.bottom = std::max(extent.bottom, y);
      }
    }
  }
  return extent;
}

class InkChecker {
 public:
  InkChecker(const Bitmap& ink, int scale, const RuleSet& rules, std::vector<Finding>& found)
      : rules_(rules),
        found_(found),
        mm_(millimetresPerPixel(scale)),
        centre_(ink.width() / 2.0),
        ink_(inkMask(ink)) {}

  void run() {
    const Extent extent = inkExtent(ink_);
    if (extent.empty()) {
      return;
    }
    checkDiameter(extent);
    checkRim(extent);
    checkNarrow(Rule::LineWidth, extent, false);
    checkNarrow(Rule::GapWidth, extent, true);
  }

 private:
  void add(Rule rule, double measured, double limit, double x, double y, std::string text) {
    found_.push_back({rule, measured, limit, (x + 0.5 - centre_) * mm_, (centre_ - y - 0.5) * mm_,
                      std::move(text)});
  }

  void checkDiameter(const Extent& e) {
    const std::optional<Limits>& limits = rules_[Rule::Diameter];
    if (!limits) {
      return;
    }
    const double across = (e.right - e.left + 1) * mm_;
    const double down = (e.bottom - e.top + 1) * mm_;
    const double smallest = std::min(across, down);
    const double largest = std::max(across, down);
    const double middle = (e.left + e.right) / 2.0;
    if (limits->min && smallest < *limits->min) {
      add(Rule::Diameter, smallest, *limits->min, middle, e.top,
          "Печать " + millimetres(smallest) + " мм в поперечнике, нужно не меньше " +
              millimetres(*limits->min) + " мм");
    }
    if (limits->max && largest > *limits->max) {
      add(Rule::Diameter, largest, *limits->max, middle, e.top,
          "Печать " + millimetres(largest) + " мм в поперечнике, допустимо не больше " +
              millimetres(*limits->max) + " мм");
    }
  }

  // Along rays from the centre, the ink met first from the outside is the rim: its width is
  // the run of ink from there inward, the thinnest and the widest place reported.
  void checkRim(const Extent& e) {
    const std::optional<Limits>& limits = rules_[Rule::RimWidth];
    if (!limits) {
      return;
    }
    const double reach = std::hypot(std::max(e.right - centre_, centre_ - e.left),
                                    std::max(e.bottom - centre_, centre_ - e.top)) +
                         2;
    struct Crossing {
      double width;
      double x;
      double y;
    };
    std::vector<Crossing> crossings;
    for (int ray = 0; ray < kRimRays; ++ray) {
      const double angle = 2 * std::numbers::pi * ray / kRimRays;
      const double dx = std::cos(angle);
      const double dy = std::sin(angle);
      int run = 0;
      double outerX = 0;
      double outerY = 0;
      for (double r = reach; r >= 0; r -= 1) {
        const int x = static_cast<int>(std::floor(centre_ + dx * r));
        const int y = static_cast<int>(std::floor(centre_ + dy * r));
        const bool isInk = x >= 0 && y >= 0 && x < ink_.width && y < ink_.height && ink_.at(x, y);
        if (isInk) {
          if (run == 0) {
            outerX = x;
            outerY = y;
          }
          ++run;
        } else if (run > 0) {
          break;
        }
      }
      if (run > 0) {
        crossings.push_back({run * mm_, outerX, outerY});
      }
    }
    if (crossings.empty()) {
      return;
    }
    const auto [thinnest, widest] =
        std::minmax_element(crossings.begin(), crossings.end(),
                            [](const Crossing& a, const Crossing& b) { return a.width < b.width; });
    if (limits->min && thinnest->width < *limits->min) {
      add(Rule::RimWidth, thinnest->width, *limits->min, thinnest->x, thinnest->y,
          "Ободок шириной " + millimetres(thinnest->width) + " мм, нужно не меньше " +
              millimetres(*limits->min) + " мм");
    }
    if (limits->max && widest->width > *limits->max) {
      add(Rule::RimWidth, widest->width, *limits->max, widest->x, widest->y,
          "Ободок шириной " + millimetres(widest->width) + " мм, допустимо не больше " +
              millimetres(*limits->max) + " мм");
    }
  }

  // Lines are the ink's narrow runs, gaps the paper's.
  void checkNarrow(Rule rule, const Extent& extent, bool paper) {
    const std::optional<Limits>& limits = rules_[rule];
    if (!limits || !limits->min || *limits->min <= 0) {
      return;
    }
    const double limit = *limits->min;
    const MaskPart set =
        partOf(ink_, extent, paper, paper ? static_cast<int>(std::ceil(limit / mm_)) + 2 : 1);
    const bool edgeIsOutside = !paper;
    const std::string what = rule == Rule::LineWidth ? "Линия" : "Просвет";
    for (const NarrowRun& run : narrowRuns(RowSpans::of(set.mask), limit / mm_, edgeIsOutside)) {
      const double width = run.width * mm_;
      add(rule, width, limit, run.x + set.left, run.y + set.top,
          what + " шириной " + millimetres(width) + " мм, нужно не меньше " + millimetres(limit) +
              " мм");
    }
  }

  const RuleSet& rules_;
  std::vector<Finding>& found_;
  double mm_;
  double centre_;
  PixelMask ink_;
};

}  // namespace

std::vector<Finding> checkInk(const Bitmap& ink, int scale, const RuleSet& rules) {
  std::vector<Finding> found;
  InkChecker(ink, scale, rules, found).run();
  return found;
}

}  // namespace velmo
