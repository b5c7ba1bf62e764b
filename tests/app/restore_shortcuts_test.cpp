// Protects the work a restore leaves out when its result is already there: a picture file
// read again but not decoded when its bytes are unchanged, previews and the round mock-up not
// drawn again when nothing they are drawn from has changed. After every restore the full work
// is done once more, the way that takes no shortcut, and must change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "picture/picture_decoder.h"
#include "picture/picture_import.h"
#include "platform/failure_message.h"
#include "tests/app/design_files_fixture.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

// What FormSnapshot leaves out: the gauge, the loaded pictures' places, the mock-up's drawing
// state and the outline's sample tables.
struct RestoredForm {
  FormSnapshot form;
  int gaugeProgress = 0;
  bool gaugeVisible = false;
  Rect centrePlace, framePlace;
  Color penColor, brushColor;
  PenMode penMode = PenMode::Copy;
  bool brushClear = false;
  Point penPos;
  std::int32_t semiA = 0, semiB = 0;
  OutlineModel::SampleTable outX, outY, outAng, outNX, outNY;

  explicit RestoredForm(TForm1& f)
      : form(f),
        gaugeProgress(f.Gauge1.progress),
        gaugeVisible(f.Gauge1.visible),
        centrePlace(f.Image4.bounds),
        framePlace(f.Image7.bounds),
        penColor(f.Image2.canvas.pen.color),
        brushColor(f.Image2.canvas.brush.color),
        penMode(f.Image2.canvas.pen.mode),
        brushClear(f.Image2.canvas.brush.clear),
        penPos(f.Image2.canvas.penPos()),
        semiA(f.outline.semiA),
        semiB(f.outline.semiB),
        outX(f.outline.outX),
        outY(f.outline.outY),
        outAng(f.outline.outAng),
        outNX(f.outline.outNX),
        outNY(f.outline.outNY) {}

  // The names of the parts that differ, for a failure that says where.
  friend std::string differences(const RestoredForm& a, const RestoredForm& b) {
    std::string found;
    const auto check = [&found](bool same, const char* name) {
      if (!same) {
        found += std::string(found.empty() ? "" : ", ") + name;
      }
    };
    check(a.form.mockup == b.form.mockup, "mock-up");
    check(a.form.centrePicture == b.form.centrePicture, "centre picture");
    check(a.form.centrePreview == b.form.centrePreview, "centre preview");
    check(a.form.framePicture == b.form.framePicture, "frame picture");
    check(a.form.framePreview == b.form.framePreview, "frame preview");
    check(a.form == b.form, "form");
    check(a.gaugeProgress == b.gaugeProgress && a.gaugeVisible == b.gaugeVisible, "gauge");
    check(a.centrePlace == b.centrePlace && a.framePlace == b.framePlace, "picture places");
    check(a.penColor == b.penColor && a.penMode == b.penMode && a.penPos == b.penPos &&
              a.brushColor == b.brushColor && a.brushClear == b.brushClear,
          "mock-up pen");
    check(a.semiA == b.semiA && a.semiB == b.semiB && a.outX == b.outX && a.outY == b.outY &&
              a.outAng == b.outAng && a.outNX == b.outNX && a.outNY == b.outNY,
          "outline tables");
    return found;
  }
};

// The gauge's steps as its callback sees them.
using GaugeSteps = std::vector<std::pair<int, bool>>;

struct RecordedGauge {
  Gauge gauge{"Gauge"};
  GaugeSteps steps;

  // Starts where `from` stands.
  explicit RecordedGauge(const Gauge& from) {
    gauge.minValue = from.minValue;
    gauge.maxValue = from.maxValue;
    gauge.progress = from.progress;
    gauge.visible = from.visible;
    gauge.onProgress = [this](const Gauge& g) { steps.emplace_back(g.progress, g.visible); };
  }
};

// The restore's picture and outline work done once more without any shortcut: each picture
// decoded from its file and taken, both previews drawn, the mock-up wiped and the outline
// rebuilt on it. Gives the centre gauge's steps of that drawing.
GaugeSteps redoTheFullWork(TForm1& form, const std::string& designFile) {
  const PictureLookup::RestoringDesign restoring = form.pictureLookup.restoring(designFile);
  if (const std::optional<fs::path> centre = form.pictureLookup.find(form.centrePicFile)) {
    takePicture(form.Image4, loadPicture(*centre).value());
  }
  RecordedGauge gauge(form.Gauge1);
  drawCentrePreview(form.Image4.canvas.bitmap(), form.TrackBar1.position, form.CheckBox46.checked,
                    form.Image3.canvas, gauge.gauge);
  if (!form.framePicFile.empty()) {
    takePicture(form.Image7, loadPicture(form.pictureLookup.resolve(form.framePicFile)).value());
  }
  drawFramePreview(form.Image7.canvas.bitmap(), form.Image8.canvas);
  form.clearing();
  (void)form.outline.initthat();
  return gauge.steps;
}

// A design that differs from the start design in every field, with a black-and-white centre
// at another brightness and a rectangular outline.
DesignRecord otherDesign() {
  DesignRecord design = distinctDesign();
  design.checkFlags[checkFlagIndex(46)] = true;
  design.trackBarPositions[0] = 57;
  return design;
}

class RestoreShortcutsTest : public ::testing::Test {
 protected:
  // Three designs over the same picture files: the start design, one that differs in every
  // field (a rectangle, a black-and-white centre at another brightness) and its circle.
  void SetUp() override {
    writeBytes(folder.file("centre.bmp"), plainBmp(8, 6, Color(0x00202020)));
    writeBytes(folder.file("frame.bmp"), plainBmp(4, 10, clBlack));
    DesignRecord circle = otherDesign();
    circle.shapeKind = 5;
    circle.semiA = 300;
    circle.semiB = 300;
    start = designFile(defaultDesign(), "start.v61");
    other = designFile(otherDesign(), "other.v61");
    round = designFile(circle, "round.v61");
  }

  std::string designFile(const DesignRecord& design, std::string_view name) {
    const std::string path = folder.file(name);
    writeBytes(path, encoded(design));
    return path;
  }

  // Restores the file as the last thing the form does: then expects the full work done
  // again (which spoils every shortcut for later) to change nothing, and the restore to have
  // taken the gauge through the full drawing's steps.
  void lastRestoreMatchesTheFullWork(const std::string& path) {
    RecordedGauge expected(form->Gauge1);
    GaugeSteps steps;
    form->Gauge1.onProgress = [&steps](const Gauge& g) {
      steps.emplace_back(g.progress, g.visible);
    };
    ASSERT_TRUE(form->loadparams(path));
    form->Gauge1.onProgress = nullptr;
    const RestoredForm restored(*form);
    const GaugeSteps fullSteps = redoTheFullWork(*form, path);
    EXPECT_EQ(differences(restored, RestoredForm(*form)), "");
    // The full drawing, from where the gauge stood before the restore.
    drawCentrePreview(form->Image4.canvas.bitmap(), form->TrackBar1.position,
                      form->CheckBox46.checked, scratchPreview, expected.gauge);
    EXPECT_EQ(steps, expected.steps);
    EXPECT_EQ(fullSteps.size(), expected.steps.size());
    EXPECT_TRUE(dialogs.messages.empty());
  }

  TemporaryFolder folder;
  std::string start, other, round;
  StandInFontEngine fonts;
  ScriptedDialogs dialogs;
  Canvas scratchPreview{centrePreviewSide, centrePreviewSide};
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>(fonts, dialogs);
};

// Going back and forth between designs that share their picture files, each restore leaves
// the form as the full work does.
TEST_F(RestoreShortcutsTest, RestoresBetweenDesignsMatchTheFullWork) {
  DesignRecord brighter = otherDesign();
  brighter.trackBarPositions[0] = 383;
  DesignRecord inColour = otherDesign();
  inColour.checkFlags[checkFlagIndex(46)] = false;
  DesignRecord narrower = defaultDesign();
  narrower.semiA = 300;
  DesignRecord flatter = defaultDesign();
  flatter.semiB = 300;
  const std::string onlyBrighter = designFile(brighter, "brighter.v61");
  const std::string onlyInColour = designFile(inColour, "colour.v61");
  const std::string onlyNarrower = designFile(narrower, "narrower.v61");
  const std::string onlyFlatter = designFile(flatter, "flatter.v61");
  const std::vector<std::string> paths = {
      start, start, other, other, onlyBrighter, other, onlyInColour, other,
      start, round, round, start, onlyNarrower, start, onlyFlatter,  start};
  for (std::size_t last = 0; last < paths.size(); ++last) {
    SCOPED_TRACE(last);
    form = std::make_unique<TForm1>(fonts, dialogs);
    for (std::size_t i = 0; i < last; ++i) {
      ASSERT_TRUE(form->loadparams(paths[i]));
    }
    lastRestoreMatchesTheFullWork(paths[last]);
  }
}

// A design restored twice leaves the form as restoring it once into a fresh form does.
TEST_F(RestoreShortcutsTest, RestoringAgainMatchesAFreshRestore) {
  for (const std::string& path : {start, other, round}) {
    SCOPED_TRACE(path);
    TForm1 twice(fonts, dialogs);
    ASSERT_TRUE(twice.loadparams(path));
    ASSERT_TRUE(twice.loadparams(path));
    TForm1 once(fonts, dialogs);
    ASSERT_TRUE(once.loadparams(path));
    EXPECT_EQ(differences(RestoredForm(twice), RestoredForm(once)), "");
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

// The centre preview redrawn by "Ok" follows the brightness and the black-and-white option,
// on the same picture each time.
TEST_F(RestoreShortcutsTest, PreviewFollowsItsSettings) {
  ASSERT_TRUE(form->loadparams(other));  // a dark grey picture, black at brightness 57
  const struct {
    int brightness;
    bool blackAndWhite;
    Color shown;
  } cases[] = {{383, true, clWhite},
               {57, true, clBlack},
               {57, false, Color(0x00202020)},
               {57, true, clBlack}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.brightness);
    form->TrackBar1.setPosition(c.brightness);
    form->CheckBox46.setChecked(c.blackAndWhite);
    form->Button5Click();
    for (const Point p : {Point{0, 0}, Point{68, 99}, Point{136, 136}}) {
      EXPECT_EQ(form->Image3.canvas.pixel(p.x, p.y), c.shown);
    }
  }
}

// Whatever is done to the form between two restores of one design, the second restore
// leaves the form as the full work does.
TEST_F(RestoreShortcutsTest, WorkBetweenRestoresIsNoticed) {
  const struct {
    const char* what;
    std::function<void(TForm1&)> step;
  } steps[] = {
      {"centre picture drawn on", [](TForm1& f) { f.Image4.canvas.setPixel(5, 4, clRed); }},
      {"centre preview drawn on", [](TForm1& f) { f.Image3.canvas.setPixel(0, 0, clRed); }},
      {"frame picture drawn on", [](TForm1& f) { f.Image7.canvas.setPixel(0, 0, clRed); }},
      {"frame preview drawn on", [](TForm1& f) { f.Image8.canvas.setPixel(59, 39, clRed); }},
      {"mock-up drawn on", [](TForm1& f) { f.Image2.canvas.setPixel(77, 77, clBlue); }},
      {"centre picture's row written",
       [](TForm1& f) { f.Image4.canvas.bitmap().row(0)[1] = clGreen.value; }},
      {"mock-up copied onto",
       [](TForm1& f) {
         Canvas dark(154, 154);
         dark.brush.color = clBlack;
         dark.fillRect({0, 0, 20, 20});
         f.Image2.canvas.copyMode = CopyMode::SrcAnd;
         f.Image2.canvas.copyRect({0, 0, 154, 154}, dark, {0, 0, 154, 154});
       }},
      {"centre preview made white", [](TForm1& f) { f.Image3.canvas.resize(137, 137); }},
      {"rubber band on the mock-up",
       [](TForm1& f) {
         f.SpeedButton4Click();
         f.Image2MouseMove(100, 90);
       }},
      {"circle placed, pen left in not-xor",
       [](TForm1& f) {
         f.SpeedButton4Click();
         f.Image2MouseMove(120, 77);
         f.Image2MouseUp(MouseButton::Left, 120, 77);
       }},
      {"centre picture moved",
       [](TForm1& f) {
         f.Image4.bounds = {3, 4, 5, 6};
       }},
      {"outline samples changed",
       [](TForm1& f) {
         f.outline.outX[3] = 999;
         f.outline.outLast = 5;
       }},
      {"mock-up brush changed", [](TForm1& f) { f.Image2.canvas.brush.color = Color(0x0000FFFF); }},
      {"mock-up brush made clear", [](TForm1& f) { f.Image2.canvas.brush.clear = true; }},
      {"mock-up pen moved", [](TForm1& f) { f.Image2.canvas.moveTo(5, 9); }},
      {"mock-up pen coloured", [](TForm1& f) { f.Image2.canvas.pen.color = clRed; }},
      // The centre mark crosses itself: in not-xor its middle pixel turns back to white,
      // which shows where a clear brush leaves the circle's inside alone.
      {"mark pen mode changed under a clear brush",
       [this](TForm1& f) {
         f.Image2.canvas.brush.clear = true;
         ASSERT_TRUE(f.loadparams(start));
         f.Image2.canvas.pen.mode = PenMode::NotXor;
       }},
      {"brightness applied",
       [](TForm1& f) {
         f.TrackBar1.setPosition(383);
         f.Button5Click();
       }},
      {"colour preview", [](TForm1& f) { f.CheckBox46.setChecked(false); }},
      {"other frame chosen", [](TForm1& f) { f.UpDown3.click(UpDownButton::Next); }},
      {"outline made a polygon",
       [](TForm1& f) {
         f.SpeedButton2Click();
         f.Image2MouseMove(120, 77);
         f.Image2MouseUp(MouseButton::Left, 120, 77);
       }},
  };
  for (const std::string& path : {start, other, round}) {
    for (const auto& between : steps) {
      SCOPED_TRACE(path + ": " + between.what);
      form = std::make_unique<TForm1>(fonts, dialogs);
      ASSERT_TRUE(form->loadparams(path));
      between.step(*form);
      lastRestoreMatchesTheFullWork(path);
    }
  }
}

// A picture file rewritten between two restores is decoded again, even at the same size and
// with the same modification time, and a broken one is refused as ever.
TEST_F(RestoreShortcutsTest, ChangedPictureFilesAreReadAgain) {
  DesignRecord design = otherDesign();
  design.checkFlags[checkFlagIndex(46)] = false;  // the preview shows the picture's colours
  const std::string path = designFile(design, "colours.v61");
  const std::string centre = folder.file("centre.bmp");
  const std::string frame = folder.file("frame.bmp");
  const auto rewrite = [](const std::string& file, const std::string& bytes) {
    const fs::file_time_type time = fs::last_write_time(file);
    writeBytes(file, bytes);
    fs::last_write_time(file, time);
  };
  const std::pair<Color, Color> versions[] = {
      {Color(0x00202020), clBlack}, {Color(0x00A0B0C0), clWhite}, {Color(0x00202020), clBlack}};
  for (std::size_t last = 0; last < std::size(versions); ++last) {
    SCOPED_TRACE(last);
    form = std::make_unique<TForm1>(fonts, dialogs);
    for (std::size_t i = 0; i <= last; ++i) {
      rewrite(centre, plainBmp(8, 6, versions[i].first));
      rewrite(frame, plainBmp(4, 10, versions[i].second));
      if (i < last) {
        ASSERT_TRUE(form->loadparams(path));
      }
    }
    lastRestoreMatchesTheFullWork(path);
    const auto [centreColour, frameColour] = versions[last];
    EXPECT_EQ(form->Image4.canvas.pixel(7, 5), centreColour);
    EXPECT_EQ(form->Image3.canvas.pixel(136, 136), centreColour);
    EXPECT_EQ(form->Image7.canvas.pixel(3, 9), frameColour);
    EXPECT_EQ(form->Image8.canvas.pixel(0, 0), frameColour == clBlack ? clGray : clWhite);
  }

  // A file cut short keeps the last good picture, with the decoder's message; then a good
  // file is taken again.
  form = std::make_unique<TForm1>(fonts, dialogs);
  ASSERT_TRUE(form->loadparams(path));
  const Bitmap shown = form->Image4.canvas.bitmap();
  std::string cut = plainBmp(8, 6, clRed);
  cut.resize(cut.size() - 10);
  rewrite(centre, cut);
  ASSERT_TRUE(form->loadparams(path));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], failureMessage(whatFailed::loadCentrePicture, design.centrePicFile,
                                                pictureError(pictureMessages::damaged).message));
  EXPECT_TRUE(form->Image4.canvas.bitmap() == shown);
  dialogs.messages.clear();
  rewrite(centre, plainBmp(8, 6, clBlue));
  lastRestoreMatchesTheFullWork(path);
  EXPECT_EQ(form->Image4.canvas.pixel(0, 0), clBlue);
}

// Restoring an unchanged design with a round outline again writes on none of the pictures,
// previews and mock-up: the shortcuts are taken. (A polygon is always drawn again.)
TEST_F(RestoreShortcutsTest, UnchangedDesignIsNotDrawnAgain) {
  const auto images = [this] {
    return std::vector<Image*>{&form->Image2, &form->Image3, &form->Image4, &form->Image7,
                               &form->Image8};
  };
  for (const std::string& path : {start, round}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(form->loadparams(path));
    for (Image* image : images()) {
      image->canvas.seen();
    }
    ASSERT_TRUE(form->loadparams(path));
    for (const Image* image : images()) {
      EXPECT_FALSE(image->canvas.writtenSinceSeen()) << image->name;
    }
  }
}

}  // namespace
}  // namespace velmo
