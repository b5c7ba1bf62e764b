#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "outline/outline_model.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "render/glyphs.h"

namespace velmo {

// The controls of one centre text line.
struct CentreLine {
  const Edit& text;
  const ComboBox& font;
  const SpinEdit& size;
  const CheckBox& bold;
  const CheckBox& italic;
};

// What the centre block reads when it runs.
struct CentreBlockControls {
  const CheckBox& pictureInCentre;  // CheckBox45: the picture instead of the lines
  const Canvas& picture;            // Image4: the loaded centre picture
  const UpDown& width;              // UpDown6: percent of the room across
  const UpDown& height;             // UpDown5: percent of the room down
  const TrackBar& brightness;       // TrackBar1
  std::array<CentreLine, 6> lines;  // top to bottom
  std::string_view starFont;        // the current star glyph, which only counts in the heights
  std::uint8_t starCode;
  Color inkColor;
};

// What the centre block draws on.
struct CentreBlockTargets {
  Canvas& working;        // Image5
  const Canvas& scratch;  // Image9: lines are measured in its font
  GlyphPainter& glyphs;   // draws on the working canvas through the scratch canvas
  Gauge& gauge;           // Gauge2: run from three quarters to full, then hidden
};

// Fills the room left inside the rings, the last drawing step of a render pass. With the
// picture: the centre picture stretched over a box of the given percentages of the room
// (semi-axis + ringOffset each way) round the seal centre, one ink pixel for every pixel
// darker than the brightness threshold; no room, a box 0 pixels wide or high, or no picture
// loaded draw nothing. Otherwise the six centre lines, each as tall as its tallest glyph
// (a star mark counts as tall as the star glyph), stacked and centred on the seal centre.
void drawCentreBlock(const OutlineModel& outline, std::int32_t ringOffset,
                     const CentreBlockControls& controls, const CentreBlockTargets& targets);

}  // namespace velmo
