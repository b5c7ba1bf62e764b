#pragma once

#include <array>

#include "platform/controls.h"
#include "render/text_ring.h"

namespace velmo {

// The controls of one ring line: text, font family, size and the style boxes.
struct RingLineControls {
  const Edit& text;
  const ComboBox& font;
  const SpinEdit& size;
  const CheckBox& bold;
  const CheckBox& italic;
};

// One ring: its clockwise and counter-clockwise line and the options of the whole ring.
struct RingRowControls {
  RingLineControls clockwise;
  RingLineControls counterClockwise;
  const CheckBox& underline;  // "U-line:"
  const CheckBox& inverted;   // "Инверт.:"
};

// What the ring layout reads besides the ring context: the four rings from the outside
// inward and the border line's check box ("Обвод", CheckBox21).
struct RingLayoutControls {
  std::array<RingRowControls, 4> rings;
  const CheckBox& border;
};

// The line as the ring reads it from its controls at this moment.
RingLine ringLineOf(const RingLineControls& line);

// The text rings of a render pass, run after the frame band has set ringOffset and with the
// working canvas's pen and brush in ink: the gauge goes on from the half-way mark, rings 1
// to 4 are laid from the outside inward, and the border line is drawn 10 pixels inside the
// last ring when "Обвод" is checked and there is room for it. On a free polyline the
// outline's semi-axes become the distance to its nearest sample on every run.
void cirall(const RingContext& ring, const RingLayoutControls& controls);

}  // namespace velmo
