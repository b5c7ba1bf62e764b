#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "controls/controls.h"
#include "outline/outline_model.h"
#include "paint/arith.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/geometry.h"
#include "platform/cp1251.h"
#include "render/glyphs.h"
#include "render/ring_layout.h"
#include "render/ring_state.h"
#include "render/text_ring.h"

namespace velmo {

// The surfaces, outline, ring state and controls that the rings work with, wired as the form
// wires its own: a 768 x 768 working and scratch canvas on the given font engine, the
// default circle of radius 350, blue ink, star 1 (Symbol "*") and the controls' defaults
// ("Перевёрнутая" checked, "В углах" unchecked, indent 5). The gauge takes any position.
struct RingRig {
  explicit RingRig(const FontEngine& fonts) : working(768, 768, &fonts), scratch(768, 768, &fonts) {
    outline.initcs();
    outline.circling(70, 70);
    outline.shapeKind = 5;
    upsideDownStars.checked = true;
    textIndent.position = 5;
    progress.maxValue = 1 << 20;
    working.pen.color = ink;
    working.brush.color = ink;
  }

  RingContext context() {
    return {outline,
            state,
            glyphs,
            working,
            scratch,
            ink,
            star,
            {.upsideDownStars = upsideDownStars.checked,
             .cornerStars = cornerStars.checked,
             .textIndent = tenthsMmToPixels(textIndent.position),
             .scale = 1,
             .progress = progress}};
  }

  // Makes the outline the 200 x 200 square round the centre, four edges of 301 samples.
  void useSquare() {
    outline.vertCount = 0;
    const std::array<Point, 5> corners{
        {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {-100, -100}}};
    for (Point corner : corners) {
      static_cast<void>(outline.addVertex(corner.x, corner.y));
    }
    outline.shapeKind = 3;
    static_cast<void>(outline.buildClosedPolygon());
  }

  Canvas working;
  Canvas scratch;
  Canvas mockup{154, 154};
  Font templateFont;
  Color ink{0x00FF0000};
  OutlineModel outline{mockup};
  RingState state;
  GlyphPainter glyphs{working, scratch, templateFont, outline.trig, ink};
  CheckBox upsideDownStars{"CheckBox50"};
  CheckBox cornerStars{"CheckBox22"};
  UpDown textIndent{"UpDown4"};
  Gauge progress{"Gauge2"};
  RingStar star{"Symbol", '*'};
};

// The controls of the four rings and the border, with the form's defaults: "*  Строка n  *"
// clockwise and "  Строка n  " counter-clockwise in 30-point Arial, no style, no underline,
// not inverted, "Обвод" checked.
struct RingRowsRig {
  struct Line {
    Edit text{"Edit"};
    ComboBox font{"FontName"};
    SpinEdit size{"SpinEdit"};
    CheckBox bold{"Bold"};
    CheckBox italic{"Italic"};
  };
  struct Options {
    CheckBox underline{"U-line"};
    CheckBox inverted{"Invert"};
  };

  RingRowsRig() {
    for (int ring = 0; ring < 4; ++ring) {
      const std::string words = cp1251(u8"Строка ") + std::to_string(ring + 1);
      lines[ring].text.text = "*  " + words + "  *";
      lines[ring + 4].text.text = "  " + words + "  ";
    }
    for (Line& line : lines) {
      line.font.text = "Arial";
      line.size.setValue(30);
    }
    border.checked = true;
  }

  void clearTexts() {
    for (Line& line : lines) {
      line.text.text.clear();
    }
  }

  static TextLineSettings of(const Line& line) {
    return {line.text.text, line.font.text, line.size.value(),
            static_cast<std::uint8_t>((line.bold.checked ? fsBold : 0) |
                                      (line.italic.checked ? fsItalic : 0))};
  }
  RingRowSettings row(int ring) const {
    return {of(lines[ring]), of(lines[ring + 4]), options[ring].underline.checked,
            options[ring].inverted.checked};
  }
  // The rows and the border as the ring layout reads them; the options every ring reads
  // come with the rig's context.
  RingLayoutSettings controls() const {
    RingLayoutSettings settings;
    settings.rings = {row(0), row(1), row(2), row(3)};
    settings.border = border.checked;
    return settings;
  }

  // Clockwise lines 0..3, then counter-clockwise lines 0..3.
  std::array<Line, 8> lines;
  std::array<Options, 4> options;
  CheckBox border{"CheckBox21"};
};

// The distance of pixel (x, y) from the seal centre (384, 384), measured from its middle.
inline double radiusOf(int x, int y) {
  return std::hypot(x + 0.5 - 384, y + 0.5 - 384);
}

}  // namespace velmo
