#pragma once

#include <cstdint>

#include "outline/outline_model.h"

namespace velmo {

// What the text rings carry through one render pass. The frame band sets ringOffset at its
// inner edge, each ring moves it inward past itself, the border line is laid 10 pixels
// further in and the centre block fills what is left inside it. Held by the form for the
// whole run; every pass sets it afresh.
struct RingState {
  // Signed distance from the outline at which the next ring or line is laid, in model
  // pixels; 0 is on the outline, negative values lie inside it.
  std::int32_t ringOffset = 0;
  // Set before ring 1; the first ring applies the text indent and clears it.
  bool firstRing = false;
  // ringOffset as the current ring found it: its outer boundary, before any indent.
  std::int32_t prevRingOffset = 0;
  // The offset line as it stood when the current ring began, the outer edge of an
  // inverted ring's band on a polygonal outline.
  OutlineModel::LineTable prevLineX;
  OutlineModel::LineTable prevLineY;
  // The gauge position: one step per character laid, from the half-way mark on.
  std::int32_t ringProgress = 0;
  // Characters in the eight ring texts, counted when the rings start.
  std::int32_t ringTextTotal = 0;
};

}  // namespace velmo
