#pragma once

#include <vector>

#include "check/row_spans.h"

namespace velmo {

// A stretch of a set narrower than asked: where it is widest (the pixel deepest inside the
// set) and how wide it is there, in pixels.
struct NarrowRun {
  int x = 0;
  int y = 0;
  double width = 0;
};

// The runs of the set narrower than `width` pixels: its pixels that no disc of that diameter
// lying in the set covers (the set less its opening by the disc), in 8-connected pieces. A
// piece counts only when it stretches more than twice the width, so the corners a disc cannot
// reach at a stroke's end or a right angle are not runs. With edgeIsOutside the pixels beyond
// the picture count as outside the set; otherwise they are ignored.
std::vector<NarrowRun> narrowRuns(const RowSpans& set, double width, bool edgeIsOutside);

}  // namespace velmo
