// Protects the seal page's handlers on a drawn seal: the sliders and "Тушь", the arrow grid,
// "Авто", "Размазать" and "Неточность", "Сохранить" with its dialog, and printing through the
// print dialog and a recording printer.
#include <unistd.h>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "tests/app/form_fixture.h"
#include "tests/output/recording_printer.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

constexpr Color blue{0x00FF0000};  // the start ink
constexpr Color red{0x000000FF};

// Dialogs that answer from a script and note what they were asked.
class RecordingDialogs final : public UserDialogs {
 public:
  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<bool> printAnswers;
  std::vector<std::string> asked;  // "save BMP|*.bmp|PNG|*.png bmp", "print"
  std::vector<std::string> messages;

  std::optional<std::string> openFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(std::string_view filter,
                                      std::string_view defaultExtension) override {
    asked.push_back("save " + std::string(filter) + " " + std::string(defaultExtension));
    return take(fileAnswers, std::optional<std::string>{});
  }
  void showMessage(std::string_view text) override { messages.emplace_back(text); }
  bool confirmPrint() override {
    asked.emplace_back("print");
    return take(printAnswers, false);
  }

 private:
  template <class T>
  static T take(std::deque<T>& answers, T otherwise) {
    if (answers.empty()) {
      return otherwise;
    }
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

int countOf(const Canvas& canvas, Color colour) {
  int count = 0;
  for (const std::uint32_t pixel : canvas.bitmap().pixels()) {
    count += pixel == colour.value;
  }
  return count;
}

class SealEffectsTest : public ::testing::Test {
 protected:
  SealEffectsTest() { form.Button3Click(); }

  // A ring of ink in the picked colour, as a render pass leaves it.
  void drawRing() {
    working.pen.color = form.pickedColor;
    working.brush.clear = true;
    working.ellipse(34, 34, 734, 734);
    working.ellipse(40, 40, 728, 728);
  }

  StandInFontEngine fonts;
  RecordingDialogs dialogs;
  TForm1 form{fonts, dialogs};
  Canvas& working = form.Image5.canvas;
};

// R 255, G 0, B 0 gives the ink 0x0000FF, shown by Shape1; the drawn seal keeps its colour.
TEST_F(SealEffectsTest, SlidersComposeTheInk) {
  drawRing();
  const Bitmap before = working.bitmap();
  form.TrackBar2.setPosition(255);
  form.TrackBar4.setPosition(0);
  EXPECT_EQ(form.inkColor, red);
  EXPECT_EQ(form.Shape1.brushColor, red);
  EXPECT_EQ(form.pickedColor, blue);
  EXPECT_EQ(working.bitmap(), before);
  form.TrackBar3.setPosition(0x80);
  EXPECT_EQ(form.inkColor, Color(0x000080FF));
}

// "Тушь" turns the seal into the new ink and refreshes the preview; pressed again it recolours
// nothing, so old-colour pixels drawn since then stay.
TEST_F(SealEffectsTest, InkButtonRecoloursOnceThenNothing) {
  drawRing();
  const int ringPixels = countOf(working, blue);
  form.TrackBar2.setPosition(255);
  form.TrackBar4.setPosition(0);
  form.Button7.click();
  EXPECT_EQ(countOf(working, red), ringPixels);
  EXPECT_EQ(countOf(working, blue), 0);
  EXPECT_EQ(form.pickedColor, red);
  EXPECT_GT(countOf(form.Image6.canvas, red), 0);
  EXPECT_FALSE(form.Gauge2.visible);

  working.setPixel(384, 384, blue);
  form.Button7.click();
  EXPECT_EQ(working.pixel(384, 384), blue);
  EXPECT_EQ(countOf(working, red), ringPixels);
}

// Smeared pixels carry the old colour exactly, so "Тушь" recolours them with the rest.
TEST_F(SealEffectsTest, InkButtonRecoloursSmearedPixels) {
  for (int x = 100; x < 110; ++x) {
    working.setPixel(x, 300, blue);
  }
  smearline(working, {90, 300}, {200, 300}, 9, form.inkColor, form.pickedColor);
  EXPECT_EQ(countOf(working, blue), 18);
  form.TrackBar2.setPosition(255);
  form.TrackBar4.setPosition(0);
  form.Button7.click();
  EXPECT_EQ(countOf(working, red), 18);
  EXPECT_EQ(countOf(working, blue), 0);
}

// Each arrow button chooses its side; its 17 x 17 picture leans that way.
TEST_F(SealEffectsTest, ArrowButtonsChooseTheirSide) {
  const struct {
    SpeedButton& button;
    int dx, dy;
  } arrows[] = {
      {form.SpeedButton15, -1, -1}, {form.SpeedButton14, 0, -1}, {form.SpeedButton13, 1, -1},
      {form.SpeedButton12, -1, 0},  {form.SpeedButton10, 1, 0},  {form.SpeedButton9, -1, 1},
      {form.SpeedButton8, 0, 1},    {form.SpeedButton7, 1, 1},   {form.SpeedButton11, 0, 0},
  };
  for (const auto& arrow : arrows) {
    form.pressSpeedButton(arrow.button);
    EXPECT_EQ(form.smearDX, arrow.dx) << arrow.button.name;
    EXPECT_EQ(form.smearDY, arrow.dy) << arrow.button.name;
    EXPECT_TRUE(arrow.button.down);
    const Bitmap& glyph = arrow.button.glyph;
    ASSERT_EQ(glyph.width(), 17);
    ASSERT_EQ(glyph.height(), 17);
    // The black pixels' balance about the middle points toward the side.
    int sumX = 0;
    int sumY = 0;
    for (int y = 0; y < 17; ++y) {
      for (int x = 0; x < 17; ++x) {
        if (glyph.pixel(x, y) == clBlack) {
          sumX += x - 8;
          sumY += y - 8;
        }
      }
    }
    EXPECT_EQ((sumX > 0) - (sumX < 0), arrow.dx) << arrow.button.name;
    EXPECT_EQ((sumY > 0) - (sumY < 0), arrow.dy) << arrow.button.name;
  }
}

// "Авто" takes its direction from two draws of three, then eight draws per line over both
// passes, and leaves the negated direction in force with the arrow buttons as they were.
TEST_F(SealEffectsTest, AutoCorrectionDrawsInOrderAndNegatesTheDirection) {
  const int lines = 10;
  form.SpinEdit18.setValue(lines);
  form.seedRandom(4242);
  const int dx = form.randomBelow(3) - 1;
  const int dy = form.randomBelow(3) - 1;
  for (int i = 0; i < 16 * lines; ++i) {
    (void)form.randomBelow(100);
  }
  const int next = form.randomBelow(1 << 30);

  drawRing();
  std::vector<int> progress;
  int maxSeen = 0;
  form.Gauge2.onProgress = [&](const Gauge& gauge) {
    progress.push_back(gauge.progress);
    maxSeen = std::max(maxSeen, gauge.maxValue);
  };
  form.seedRandom(4242);
  form.Button11.click();
  EXPECT_EQ(form.smearDX, -dx);
  EXPECT_EQ(form.smearDY, -dy);
  EXPECT_EQ(form.randomBelow(1 << 30), next);
  EXPECT_TRUE(form.SpeedButton11.down);
  EXPECT_EQ(maxSeen, 2 * lines);
  EXPECT_NE(std::find(progress.begin(), progress.end(), lines + 1), progress.end());
  EXPECT_EQ(form.Gauge2.progress, 2 * lines);
  EXPECT_FALSE(form.Gauge2.visible);
}

// "Размазать" adds ink along the ring; "Неточность" scratches it white; both refresh the
// preview.
TEST_F(SealEffectsTest, SmearAddsInkAndScratchesRemoveIt) {
  drawRing();
  form.SpinEdit18.setValue(500);
  form.SpinEdit19.setValue(9);
  const int before = countOf(working, blue);
  form.Image6.canvas.bitmap().fill(clGray);
  form.Button12.click();
  const int smeared = countOf(working, blue);
  EXPECT_GT(smeared, before);
  EXPECT_EQ(countOf(form.Image6.canvas, clGray), 0);
  form.Button13.click();
  EXPECT_LT(countOf(working, blue), smeared);
  EXPECT_FALSE(form.Gauge2.visible);
}

// "Сохранить" asks with the BMP filter, then PNG, defaulting to "bmp"; a cancel or an empty
// name writes nothing; the palette takes the sliders as they stand when saving.
TEST_F(SealEffectsTest, SaveButtonWritesTheChosenFile) {
  const fs::path dir = fs::temp_directory_path() / ("velmo-save-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "seal.bmp";
  dialogs.fileAnswers = {std::nullopt, std::string(), target.string()};
  drawRing();
  form.TrackBar2.setPosition(255);  // after the render: red 255, green 0, blue 255
  for (int press = 0; press < 3; ++press) {
    form.Button8.click();
    EXPECT_EQ(fs::exists(target), press == 2);
  }
  EXPECT_EQ(dialogs.asked, std::vector<std::string>(
                               3, "save BMP|*.bmp|PNG|*.png|SVG|*.svg|PDF|*.pdf|EPS|*.eps bmp"));
  std::string bytes;
  {
    std::ifstream in(target, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }  // closed, so the folder can be removed on every system
  ASSERT_EQ(bytes.size(), 590902u);
  EXPECT_EQ(bytes.substr(54, 4), std::string("\xFF\x00\xFF\x00", 4));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(form.Gauge2.visible);
  fs::remove_all(dir);
}

// A save that fails shows what failed with which file and why, and hides the gauge.
TEST_F(SealEffectsTest, FailedSaveShowsTheMessage) {
  form.savebmp("/nonexistent-velmo-folder/seal.bmp");
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{cp1251(u8"Не удалось сохранить печать в файл "
                                            u8"«/nonexistent-velmo-folder/seal.bmp». Файл или "
                                            u8"папка не найдены.")});
  EXPECT_FALSE(form.Gauge2.visible);
}

// A release on the sheet centres the marker there, at (-7, -7) for the corner.
TEST_F(SealEffectsTest, ReleaseOnTheSheetMovesTheMarker) {
  form.Panel1.onMouseUp(MouseButton::Left, 0, 0);
  EXPECT_EQ(form.Shape2.bounds, (Rect{-7, -7, 7, 7}));
  form.Panel1.onMouseUp(MouseButton::Right, 47, 71);
  EXPECT_EQ(form.Shape2.bounds, (Rect{40, 64, 54, 78}));
}

// "Печатать" at the start place and 360 dpi sends one job: 593 x 593 dots at (1703, 2724).
// A cancelled dialog prints nothing; without a printer the toolkit's message shows.
TEST_F(SealEffectsTest, PrintButtonPrintsAfterTheDialog) {
  test::RecordingPrinter printer;
  form.Button10.click();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{});
  dialogs.printAnswers = {true};
  form.Button10.click();
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{cp1251(u8"Не удалось напечатать печать. Принтер не выбран.")});

  form.setPrinter(printer);
  dialogs.printAnswers = {false, true};
  form.Button10.click();
  EXPECT_TRUE(printer.calls.empty());
  drawRing();
  form.Button10.click();
  EXPECT_EQ(printer.calls,
            (std::vector<std::string>{"begin 360", "image 593x593 at 1703,2724", "end"}));
  // Dot 27 of row 296 shows canvas pixel (34, 383), on the ring's left edge.
  EXPECT_EQ(printer.dot(1703 + 27, 2724 + 296), blue);
  EXPECT_FALSE(form.Gauge2.visible);
}

// The resolution is read within the box's range, so a typed 0 prints at 1 dpi (2 x 2 dots)
// instead of dividing by zero; 466 dpi prints the canvas dot for dot.
TEST_F(SealEffectsTest, PrintResolutionStaysInTheBoxRange) {
  test::RecordingPrinter printer;
  form.setPrinter(printer);
  drawRing();
  const struct {
    std::string typed;
    int dotsPerInch, side;
  } cases[] = {{"0", 1, 2}, {"466", 466, 768}, {"99999", 2880, 4741}};
  for (const auto& c : cases) {
    form.SpinEdit17.text = c.typed;
    dialogs.printAnswers = {true};
    form.Button10.click();
    EXPECT_EQ(printer.dotsPerInch, c.dotsPerInch) << c.typed;
    EXPECT_EQ(printer.image.width(), c.side) << c.typed;
  }
  form.SpinEdit17.text = "466";
  dialogs.printAnswers = {true};
  form.Button10.click();
  EXPECT_EQ(printer.image, working.bitmap());
}

}  // namespace
}  // namespace velmo
