// The seal measured from its ink, drawn finely enough that a pixel is a small part of the
// narrowest line a workshop can make: its size, its rim, and its narrow lines and gaps.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "check/ink_checks.h"
#include "check/narrow_runs.h"

namespace velmo {

namespace {

constexpr int kRimRays = 720;

struct Extent {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  bool empty() const { return right < left; }
};

Extent inkExtent(const RowSpans& ink) {
  Extent extent;
  for (int y = 0; y < ink.height(); ++y) {
    const std::span<const Span> row = ink.row(y);
    if (row.empty()) {
      continue;
    }
    extent.left = std::min(extent.left, row.front().from);
    extent.right = std::max(extent.right, row.back().to - 1);
    extent.top = std::min(extent.top, y);
    extent.bottom = y;
  }
  return extent;
}

// The part of the ink's square round its extent with `margin` pixels of paper about it, as ink
// or as paper. Beyond the ink lies paper only, so lines are measured there as in the whole, and
// so are gaps when the margin holds a disc of the gap's width beside the ink.
struct SpansPart {
  RowSpans spans;
  int left;
  int top;
};

SpansPart partOf(const RowSpans& ink, const Extent& e, bool paper, int margin) {
  const int left = std::max(e.left - margin, 0);
  const int top = std::max(e.top - margin, 0);
  const int right = std::min(e.right + margin, ink.width() - 1) + 1;
  const int bottom = std::min(e.bottom + margin, ink.height() - 1);
  SpansPart part{RowSpans(right - left, bottom - top + 1), left, top};
  for (int y = top; y <= bottom; ++y) {
    part.spans.beginRow();
    int paperFrom = left;
    for (const Span& span : ink.row(y)) {
      const int from = std::max(span.from, left);
      const int to = std::min(span.to, right);
      if (from >= to) {
        continue;
      }
      if (!paper) {
        part.spans.add({from - left, to - left});
      } else if (from > paperFrom) {
        part.spans.add({paperFrom - left, from - left});
      }
      paperFrom = to;
    }
    if (paper && paperFrom < right) {
      part.spans.add({paperFrom - left, right - left});
    }
  }
  return part;
}

class InkChecker {
 public:
  InkChecker(const Bitmap& ink, int scale, const RuleSet& rules, std::vector<Finding>& found)
      : rules_(rules),
        found_(found),
        mm_(millimetresPerPixel(scale)),
        centre_(ink.width() / 2.0),
        ink_(RowSpans::inkOf(ink)) {}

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
        const bool isInk = ink_.contains(x, y);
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
    // A margin wider than the square is the whole square, however wide a workshop's limit.
    const double margin = std::min(std::ceil(limit / mm_) + 2, static_cast<double>(ink_.width()));
    const SpansPart set = partOf(ink_, extent, paper, paper ? static_cast<int>(margin) : 1);
    const bool edgeIsOutside = !paper;
    const std::string what = rule == Rule::LineWidth ? "Линия" : "Просвет";
    for (const NarrowRun& run : narrowRuns(set.spans, limit / mm_, edgeIsOutside)) {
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
  RowSpans ink_;
};

}  // namespace

std::vector<Finding> checkInk(const Bitmap& ink, int scale, const RuleSet& rules) {
  std::vector<Finding> found;
  InkChecker(ink, scale, rules, found).run();
  return found;
}

}  // namespace velmo
