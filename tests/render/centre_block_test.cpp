// Protects the centre block: the picture box from the room inside the rings, the brightness
// threshold, one ink pixel per dark pixel, the degenerate boxes; the six centre lines stacked
// and centred at their measured heights, star marks measured as the star glyph; the gauge.
#include "render/centre_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "tests/render/measuring_font_engine.h"

namespace velmo {
namespace {

constexpr Color ink{0x00FF0000};

struct CentreBlockFixture {
  MeasuringFontEngine fonts;
  Canvas mockup{154, 154};
  OutlineModel outline{mockup};
  CheckBox pictureInCentre{"CheckBox45"};
  Canvas picture{1, 1};
  UpDown width{"UpDown6"};
  UpDown height{"UpDown5"};
  TrackBar brightness{"TrackBar1"};
  std::array<Edit, 6> texts{Edit{"Edit10"}, Edit{"Edit11"}, Edit{"Edit12"},
                            Edit{"Edit13"}, Edit{"Edit14"}, Edit{"Edit15"}};
  std::array<ComboBox, 6> lineFonts{ComboBox{"Fontname10"}, ComboBox{"Fontname11"},
                                    ComboBox{"Fontname12"}, ComboBox{"Fontname13"},
                                    ComboBox{"Fontname14"}, ComboBox{"Fontname15"}};
  std::array<SpinEdit, 6> sizes{SpinEdit{"SpinEdit10"}, SpinEdit{"SpinEdit11"},
                                SpinEdit{"SpinEdit12"}, SpinEdit{"SpinEdit13"},
                                SpinEdit{"SpinEdit14"}, SpinEdit{"SpinEdit15"}};
  std::array<CheckBox, 6> bold{CheckBox{"CheckBox33"}, CheckBox{"CheckBox34"},
                               CheckBox{"CheckBox35"}, CheckBox{"CheckBox36"},
                               CheckBox{"CheckBox37"}, CheckBox{"CheckBox38"}};
  std::array<CheckBox, 6> italic{CheckBox{"CheckBox39"}, CheckBox{"CheckBox40"},
                                 CheckBox{"CheckBox41"}, CheckBox{"CheckBox42"},
                                 CheckBox{"CheckBox43"}, CheckBox{"CheckBox44"}};
  Canvas working{768, 768, &fonts};
  Canvas scratch{768, 768, &fonts};
  Font templateFont;
  Color inkColor = ink;
  GlyphPainter glyphs{working, scratch, templateFont, outline.trig, inkColor};
  Gauge gauge{"Gauge2"};
  std::vector<int> gaugeSeen;  // the positions shown while the gauge is visible
  std::int32_t ringOffset = -100;

  CentreBlockFixture() {
    outline.initcs();
    outline.circling(70, 70);
    outline.shapeKind = 5;
    pictureInCentre.checked = true;
    picture.setPixel(0, 0, clBlack);
    for (UpDown* size : {&width, &height}) {
      size->maxValue = 200;
      size->position = 90;
    }
    brightness.minValue = -384;
    brightness.maxValue = 383;
    for (std::size_t i = 0; i < 6; ++i) {
      texts[i].text = {};
      lineFonts[i].text = "Arial";
      sizes[i].text = "30";
    }
    gauge.visible = false;
    gauge.onProgress = [this](const Gauge& g) {
      if (g.visible) {
        gaugeSeen.push_back(g.progress);
      }
    };
  }

  void draw() {
    CentreBlockSettings settings;
    settings.pictureInCentre = pictureInCentre.checked;
    settings.picture = &picture.bitmap();
    settings.widthPercent = width.position;
    settings.heightPercent = height.position;
    settings.brightness = brightness.position;
    for (std::size_t i = 0; i < 6; ++i) {
      settings.lines[i] = {texts[i].text, lineFonts[i].text, sizes[i].value(),
                           static_cast<std::uint8_t>((bold[i].checked ? fsBold : 0) |
                                                     (italic[i].checked ? fsItalic : 0))};
    }
    settings.star = {"Symbol", '*'};
    settings.inkColor = inkColor;
    drawCentreBlock(outline, ringOffset, settings, {working, scratch, glyphs, gauge});
  }

  // The smallest rectangle holding every ink pixel, and how many there are.
  Rect inkBounds() const {
    Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 768; ++x) {
        if (working.pixel(x, y) == ink) {
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                 std::max(box.bottom, y + 1)};
        }
      }
    }
    return box.left == INT_MAX ? Rect{} : box;
  }
  int inkCount() const {
    return static_cast<int>(
        std::count(working.bitmap().pixels().begin(), working.bitmap().pixels().end(), ink.value));
  }
  bool blank() const { return working.bitmap() == Bitmap(768, 768); }
};

// Default room: A = Bv = 350 - 100 = 250, rx = ry = 225; a black 1 x 1 picture inks the whole
// square from (159, 159) to (609, 609), one pixel each, nothing else.
TEST(CentreBlock, PictureFillsTheBoxFromTheRoomInsideTheRings) {
  CentreBlockFixture f;
  f.draw();
  EXPECT_EQ(f.inkBounds(), (Rect{159, 159, 610, 610}));
  EXPECT_EQ(f.inkCount(), 451 * 451);
}

// The box takes its own percentage each way from the room each way.
TEST(CentreBlock, PercentagesSetTheHalfWidthAndHalfHeight) {
  CentreBlockFixture f;
  f.outline.circling(70, 60);  // semi-axes 350 and 300: room 250 across, 200 down
  f.width.position = 120;
  f.height.position = 50;
  f.draw();
  EXPECT_EQ(f.inkBounds(), (Rect{384 - 300, 384 - 100, 384 + 301, 384 + 101}));
}

// The source pixel is (((x + rx)(W - 1)) div rx) div 2: a 2 x 2 picture gives its last
// column and row only to the box's last column and row.
TEST(CentreBlock, PictureIsStretchedByTruncation) {
  CentreBlockFixture f;
  f.picture = Canvas(2, 2);
  f.picture.setPixel(0, 0, clBlack);
  f.draw();
  EXPECT_EQ(f.inkBounds(), (Rect{159, 159, 609, 609}));
  EXPECT_EQ(f.inkCount(), 450 * 450);
}

// Inked below 384 - B: at B = 383 only a sum of 0, at B = -384 every pixel, white too.
TEST(CentreBlock, BrightnessThreshold) {
  const struct {
    Color pixel;
    int brightness;
    bool inked;
  } cases[] = {
      {Color::fromRgb(128, 128, 127), 0, true},
      {Color::fromRgb(128, 128, 128), 0, false},
      {clBlack, 383, true},
      {Color::fromRgb(0, 0, 1), 383, false},
      {clWhite, -384, true},
      {clWhite, -381, false},
  };
  for (const auto& c : cases) {
    CentreBlockFixture f;
    f.picture.setPixel(0, 0, c.pixel);
    f.brightness.position = c.brightness;
    f.draw();
    EXPECT_EQ(f.inkCount(), c.inked ? 451 * 451 : 0) << c.brightness;
  }
}

// No room, a box 0 pixels wide or high, or no picture loaded: nothing is drawn, nothing
// divides by zero, and the gauge ends hidden.
TEST(CentreBlock, DegenerateBoxesDrawNothing) {
  const struct {
    const char* name;
    int width, height, ringOffset;
    bool noPicture;
  } cases[] = {
      {"rings filled the seal", 90, 90, -351, false},   {"exactly no room", 90, 90, -350, false},
      {"0 percent across", 0, 90, -100, false},         {"0 percent down", 90, 0, -100, false},
      {"a box under a pixel high", 90, 1, -260, false}, {"no picture", 90, 90, -100, true},
  };
  for (const auto& c : cases) {
    CentreBlockFixture f;
    f.width.position = static_cast<std::int16_t>(c.width);
    f.height.position = static_cast<std::int16_t>(c.height);
    f.ringOffset = c.ringOffset;
    if (c.noPicture) {
      f.picture = Canvas();
    }
    f.draw();
    EXPECT_TRUE(f.blank()) << c.name;
    EXPECT_FALSE(f.gauge.visible) << c.name;
  }
}

// The picture branch runs the gauge from three quarters of 4 rx ry, one step per pixel,
// holds it at the maximum and hides it at the end.
TEST(CentreBlock, PictureGaugeRunsFromThreeQuartersToFull) {
  CentreBlockFixture f;
  f.draw();
  ASSERT_FALSE(f.gaugeSeen.empty());
  EXPECT_EQ(f.gauge.maxValue, 4 * 225 * 225);
  EXPECT_EQ(f.gaugeSeen.front(), 3 * 225 * 225);
  EXPECT_EQ(f.gaugeSeen.back(), 4 * 225 * 225);
  EXPECT_EQ(f.gaugeSeen.size(), 225u * 225u + 1);
  EXPECT_FALSE(f.gauge.visible);
}

// Lines of heights 30 and 20, the others empty: total 50, the stack starts at row 359, line 1
// stands on row 389 and line 2 on row 409, both centred on column 384.
TEST(CentreBlock, LinesAreStackedAtTheirHeights) {
  CentreBlockFixture f;
  f.pictureInCentre.checked = false;
  f.fonts.setGlyph("Tall", 'A', {10, 30, 0});
  f.texts[0].text = "AA";
  f.lineFonts[0].text = "Tall";
  f.texts[1].text = "BB";
  f.bold[1].checked = true;
  f.italic[1].checked = true;
  f.draw();
  EXPECT_EQ(f.inkBounds(), (Rect{374, 359, 394, 409}));
  EXPECT_EQ(f.working.pixel(384, 388), ink);    // line 1, 30 rows standing on 389
  EXPECT_EQ(f.working.pixel(384, 389), ink);    // line 2, 20 rows standing on 409
  ASSERT_EQ(f.fonts.rasterCalls().size(), 6u);  // every line drawn, the empty ones as nothing
  EXPECT_EQ(f.fonts.rasterCalls()[0].font.name, "Tall");
  EXPECT_EQ(f.fonts.rasterCalls()[1].font.style, fsBold | fsItalic);
  EXPECT_EQ(f.fonts.rasterCalls()[1].font.size, 30);
}

// A star mark measures as the star glyph but is drawn as the line font's own asterisk: "*A*"
// with a 40-pixel star and a 30-pixel font is a 40-pixel line, its 30-pixel cell standing
// on row 384 - 20 + 40.
TEST(CentreBlock, StarMarksCountWithTheStarGlyphsHeight) {
  CentreBlockFixture f;
  f.pictureInCentre.checked = false;
  f.fonts.setGlyph("Symbol", '*', {10, 40, 0});
  f.fonts.setGlyph("Arial", '*', {10, 30, 0});
  f.fonts.setGlyph("Arial", 'A', {10, 30, 0});
  f.texts[2].text = "*A*";
  f.draw();
  EXPECT_EQ(f.inkBounds(), (Rect{369, 374, 399, 404}));
  const auto& calls = f.fonts.rasterCalls();
  const auto drawn =
      std::find_if(calls.begin(), calls.end(), [](const auto& call) { return !call.text.empty(); });
  ASSERT_NE(drawn, calls.end());
  EXPECT_EQ(drawn->text, "*A*");
  EXPECT_EQ(drawn->font.name, "Arial");
}

// The lines ignore the room the rings left; six empty lines draw nothing and still run the
// gauge from 18 to 24 of 24 before hiding it.
TEST(CentreBlock, LinesIgnoreTheRoomAndRunTheGauge) {
  CentreBlockFixture f;
  f.pictureInCentre.checked = false;
  f.ringOffset = -1000;
  f.draw();
  EXPECT_TRUE(f.blank());
  EXPECT_EQ(f.gauge.maxValue, 24);
  EXPECT_EQ(f.gaugeSeen, (std::vector<int>{18, 19, 20, 21, 22, 23, 24}));
  EXPECT_FALSE(f.gauge.visible);

  CentreBlockFixture g;
  g.pictureInCentre.checked = false;
  g.ringOffset = -1000;
  g.texts[5].text = "A";
  g.draw();
  EXPECT_EQ(g.inkBounds(), (Rect{379, 374, 389, 394}));
}

}  // namespace
}  // namespace velmo
