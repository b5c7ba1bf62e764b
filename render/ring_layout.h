#pragma once

#include "render/seal_settings.h"
#include "render/text_ring.h"

namespace velmo {

// A ring line as the ring lays it, viewing the settings' text and font.
RingLine ringLineOf(const TextLineSettings& line);

// The text rings of a render pass, run after the frame band has set ringOffset and with the
// working canvas's pen and brush in ink: the gauge goes on from the half-way mark, rings 1
// to 4 are laid from the outside inward, and the border line is drawn 10 pixels (10 scale)
// inside the last ring when "Обвод" is on and there is room for it. On a free polyline the
// outline's semi-axes become the distance to its nearest sample on every run.
void cirall(const RingContext& ring, const RingLayoutSettings& settings);

}  // namespace velmo
