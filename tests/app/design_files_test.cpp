/*
 * Checks that a design survives the way from form to file and back, as bytes and as control
 * values. For saving, the output of saveparams is compared with an encoded DesignRecord; for
 * restoring, a record is encoded into a temporary folder, loadparams reads it and the controls are
 * inspected. Tests that look at or change single bytes find them through offsetsOf, so that
 * function has to follow the file's layout exactly. The forms within one test share its font
 * engine and dialogs, so a message from one of them lands in the common list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/cp1251.h"
#include "tests/app/design_files_fixture.h"

namespace velmo {
namespace {

// Where some fields lie in a file of this design: every text before them shifts them.
struct FieldOffsets {
  std::size_t starIndex = 0;
  std::size_t trackBars = 0;
  std::size_t checkFlags = 0;
  // Start of the last of the two four-byte semi-axes; the vertices, if there are some, follow
  // directly.
  std::size_t semiB = 0;
  std::size_t checkBox22 = 0;
};

// Walks the layout from the front, adding the size of each part to a running position. The result
// holds for the given record only: one more byte in a text moves everything after it by one. A
// change of the file format has to be repeated here.
FieldOffsets offsetsOf(const DesignRecord& d) {
  std::size_t at = 0;
  for (int i = 0; i < kLineCount; ++i) {
    // Two length bytes, three texts and 12 further fixed bytes per line. Only the sum matters
    // here, so it makes no difference that the file groups the texts of the lines together.
    at += 1 + d.texts[i].size() + 1 + d.fontNames[i].size() + 12 + d.looks[i].fontName.size();
  }
  FieldOffsets offsets;
  offsets.starIndex = at;
  offsets.trackBars = at + 1 + 4 * kUpDownCount;
  at = offsets.trackBars + 4 * kTrackBarCount + 8 + 1 + 4 * kSpinEditCount;
  for (const std::string& text : d.displayTexts) {
    at += 1 + text.size();
  }
  offsets.checkFlags = at;
  offsets.semiB = at + kCheckFlagCount + 1 + d.centrePicFile.size() + 16;
  // Each vertex takes eight bytes, so with three vertices the flag lies 4 + 24 = 28 bytes after
  // semiB, and without vertices 4 bytes after it.
  offsets.checkBox22 = offsets.semiB + 4 + 8 * d.vertices.size();
  return offsets;
}

// Counts the characters alone. The length byte in front of each text is there even for an empty
// one, so it belongs to the fixed part of the file size and must not be added here.
std::size_t textBytes(const DesignRecord& d) {
  std::size_t total = d.centrePicFile.size() + d.framePicFile.size();
  for (int i = 0; i < kLineCount; ++i) {
    total += d.texts[i].size() + d.fontNames[i].size() + d.looks[i].fontName.size();
  }
  for (const std::string& text : d.displayTexts) {
    total += text.size();
  }
  return total;
}

class DesignFilesTest : public ::testing::Test {
 protected:
  // Uses the fixture's fonts and dialogs. They must stay declared above the form member, whose
  // initializer calls this: members are initialized in the order of declaration.
  std::unique_ptr<TForm1> freshForm() { return std::make_unique<TForm1>(fonts, dialogs); }

  // Writes the design to a file in the folder, with the pictures it names beside it.
  std::string designFile(const DesignRecord& design, std::string_view name = "design.v61") {
    // The pictures are written before the design is returned for loading, so a record naming
    // centre.bmp or frame.bmp finds them. A second call with the same name overwrites the earlier
    // design.
    writeBytes(folder.file("centre.bmp"), plainBmp(8, 6, Color(0x00202020)));
    writeBytes(folder.file("frame.bmp"), plainBmp(4, 10, Color(0x00000000)));
    const std::string path = folder.file(name);
    writeBytes(path, encoded(design));
    return path;
  }

  TemporaryFolder folder;
  StandInFontEngine fonts;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form = freshForm();
};

// Calls the handlers in the order a real mouse gives them: the move to the point first, then the
// button going up there.
void release(TForm1& form, MouseButton button, int x, int y) {
  form.Image2MouseMove(x, y);
  form.Image2MouseUp(button, x, y);
}

// Protects the start state's file: the default design, beginning with the first line's bytes.
TEST_F(DesignFilesTest, FreshFormSavesTheDefaultDesign) {
  const std::string path = folder.file("start.v61");
  ASSERT_TRUE(form->saveparams(path));
  const std::string bytes = readBytes(path);
  EXPECT_EQ(bytes, encoded(defaultDesign()));
  // 0x0E is the length 14: a star, two spaces, six letters, a space, the digit, two spaces and a
  // star. In cp1251 a Cyrillic letter is one byte, so characters and bytes agree.
  const std::string firstLine = "\x0E*  " + cp1251(u8"Строка") + " 1  *";
  EXPECT_EQ(bytes.substr(0, 15), firstLine);
  // The same text as raw bytes, so that an error in cp1251 itself could not hide in both sides of
  // the comparison above.
  EXPECT_EQ(bytes.substr(1, 14), "\x2A\x20\x20\xD1\xF2\xF0\xEE\xEA\xE0\x20\x31\x20\x20\x2A");
  EXPECT_TRUE(dialogs.messages.empty());
}

// Protects the round trip: save, restore into a fresh form, save again gives the same bytes.
TEST_F(DesignFilesTest, RestoredDesignSavesTheSameBytes) {
  const struct {
    const char* name;
    std::function<void(TForm1&)> make;
    int vertices;  // -1: some
  } cases[] = {
      {"default design", [](TForm1&) {}, 0},
      {"rectangle",
       [](TForm1& f) {
         f.pressSpeedButton(f.SpeedButton5);
         release(f, MouseButton::Left, 120, 100);
       },
       -1},
      {"99-gon",
       [](TForm1& f) {
         f.pressSpeedButton(f.SpeedButton2);
         f.SpinEdit9.setValue(99);
         release(f, MouseButton::Left, 140, 77);
       },
       -1},
      {"free polyline with a gap",
       [](TForm1& f) {
         // Two strokes, each ended by a right click: three left clicks and then two give the five
         // vertices expected below.
         f.pressSpeedButton(f.SpeedButton1);
         release(f, MouseButton::Left, 40, 40);
         release(f, MouseButton::Left, 110, 45);
         release(f, MouseButton::Left, 100, 110);
         release(f, MouseButton::Right, 100, 110);
         release(f, MouseButton::Left, 50, 120);
         release(f, MouseButton::Left, 30, 80);
         release(f, MouseButton::Right, 30, 80);
       },
       5},
      {"texts of 0 and 255 bytes",
       [](TForm1& f) {
         // The shortest and the longest text whose length fits in one byte.
         f.Edit1.setText("");
         f.Edit10.setText(std::string(255, '\xCA'));
         f.Fontname2.type(std::string(255, 'F'));
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string first = folder.file("first.v61");
    const std::string second = folder.file("second.v61");
    std::unique_ptr<TForm1> original = freshForm();
    c.make(*original);
    ASSERT_TRUE(original->saveparams(first));
    // Loading into a new form keeps values left in the original from hiding a field that the file
    // failed to carry.
    std::unique_ptr<TForm1> restored = freshForm();
    ASSERT_TRUE(restored->loadparams(first));
    ASSERT_TRUE(restored->saveparams(second));
    EXPECT_EQ(readBytes(second), readBytes(first));
    const DesignRecord design = original->designRecord();
    if (c.vertices >= 0) {
      EXPECT_EQ(design.vertCount, c.vertices);
    } else {
      EXPECT_GT(design.vertCount, 2);
    }
    // The file is 396 fixed bytes plus the texts plus eight bytes per vertex. The polyline's five
    // vertices, for example, add 40. A new fixed-size field changes the 396.
    EXPECT_EQ(readBytes(first).size(), 396 + textBytes(design) + 8 * design.vertices.size());
    // The streamed front() is evaluated only when the expectation fails, that is, when there is a
    // message to show.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  }
}

// Protects the mapping of every field to its control, both ways.
TEST_F(DesignFilesTest, EveryFieldReachesItsNamedControl) {
  const DesignRecord design = distinctDesign();
  ASSERT_TRUE(form->loadparams(designFile(design)));
  // Equality of the records is not enough: two fields swapped in both directions would still
  // compare equal. The loops below therefore look at each control by name.
  EXPECT_TRUE(form->designRecord() == design);
  for (int i = 0; i < kLineCount; ++i) {
    const Edit& box = controlNamed<Edit>(*form, kLineEditNames[i]);
    EXPECT_EQ(box.text, design.texts[i]);
    EXPECT_EQ(box.font.name, design.looks[i].fontName);
    EXPECT_EQ(box.color.value, static_cast<std::uint32_t>(design.looks[i].boxColor));
    EXPECT_EQ(controlNamed<ComboBox>(*form, kFontBoxNames[i]).text, design.fontNames[i]);
  }
  for (int i = 0; i < kUpDownCount; ++i) {
    // Control names count from 1 and the arrays from 0, hence i + 1.
    EXPECT_EQ(controlNamed<UpDown>(*form, "UpDown" + std::to_string(i + 1)).position,
              design.upDownPositions[i]);
  }
  for (int i = 0; i < kTrackBarCount; ++i) {
    EXPECT_EQ(controlNamed<TrackBar>(*form, "TrackBar" + std::to_string(i + 1)).position,
              design.trackBarPositions[i]);
  }
  for (int i = 0; i < kSpinEditCount; ++i) {
    EXPECT_EQ(controlNamed<SpinEdit>(*form, "SpinEdit" + std::to_string(i + 1)).value(),
              design.spinEditValues[i]);
  }
  for (int i = 0; i < kDisplayTextCount; ++i) {
    EXPECT_EQ(controlNamed<Edit>(*form, kDisplayEditNames[i]).text, design.displayTexts[i]);
  }
  // The numbers of the check boxes have gaps, so a flag's index is translated through
  // kCheckBoxNumbers instead of adding 1.
  for (int i = 0; i < kCheckFlagCount; ++i) {
    EXPECT_EQ(
        controlNamed<CheckBox>(*form, "CheckBox" + std::to_string(kCheckBoxNumbers[i])).checked,
        design.checkFlags[i])
        << kCheckBoxNumbers[i];
  }
  EXPECT_EQ(form->Shape2.bounds, (Rect{12, 34, 26, 48}));
  EXPECT_EQ(form->Edit9.font.name, "wingdings");  // star 7
  // Red is the lowest byte: 10, 20 and 30 give 0x001E140A. The picked colour, the ink and the
  // brush of Shape1 must all agree on it.
  const Color ink(10 + 256 * 20 + 65536 * 30);
  EXPECT_EQ(form->pickedColor, ink);
  EXPECT_EQ(form->inkColor, ink);
  EXPECT_EQ(form->Shape1.brushColor, ink);
  EXPECT_FALSE(form->outline.isRound);  // the rectangle was rebuilt
  EXPECT_TRUE(dialogs.messages.empty());
}

// Protects values a control cannot take: they are kept within its range, as setting it does.
TEST_F(DesignFilesTest, ValuesOutsideAControlsRangeAreKeptWithinIt) {
  DesignRecord design = defaultDesign();
  design.spinEditValues[18] = 50;      // SpinEdit19: 1..9
  design.spinEditValues[16] = 0;       // SpinEdit17: 1..2880
  design.trackBarPositions[0] = 1000;  // TrackBar1: -384..383
  design.trackBarPositions[3] = -5;    // TrackBar4: 0..255
  design.upDownPositions[2] = 9;       // UpDown3: 1..4
  design.upDownPositions[5] = -70000;  // UpDown6: 0..200
  ASSERT_TRUE(form->loadparams(designFile(design)));
  EXPECT_EQ(form->SpinEdit19.value(), 9);
  EXPECT_EQ(form->SpinEdit17.value(), 1);
  EXPECT_EQ(form->TrackBar1.position, 383);
  EXPECT_EQ(form->TrackBar4.position, 0);
  // The ink stays black, so the raw -5 has left no trace in the colour.
  EXPECT_EQ(form->inkColor, clBlack);
  EXPECT_EQ(form->UpDown3.position, 4);
  EXPECT_EQ(form->UpDown6.position, 0);
}

// Protects an empty text: one zero byte, and "Отчистка" makes every line one.
TEST_F(DesignFilesTest, EmptyTextIsOneZeroByte) {
  form->Button1Click();
  const std::string path = folder.file("empty.v61");
  ASSERT_TRUE(form->saveparams(path));
  const std::string bytes = readBytes(path);
  // Fourteen zero length bytes stand in a row before the 5 that opens the first font name, so the
  // texts are stored together ahead of the font names.
  EXPECT_EQ(bytes.substr(0, 15), std::string(14, '\0') + "\x05");
  // Compared apart from its length byte, because in a single literal the A would be read as
  // another hex digit of \x05.
  EXPECT_EQ(bytes.substr(15, 5), "Arial");
}

// Protects the flag rule on reading: only a stored 1 checks a box.
TEST_F(DesignFilesTest, OnlyAStoredOneChecksABox) {
  const std::size_t at = offsetsOf(defaultDesign()).checkFlags + checkFlagIndex(47);
  for (const auto& [stored, checked] : {std::pair{0, false}, {1, true}, {2, false}, {255, false}}) {
    std::string bytes = encoded(defaultDesign());
    bytes[at] = static_cast<char>(stored);
    const std::string path = folder.file("flag.v61");
    writeBytes(path, bytes);
    std::unique_ptr<TForm1> restored = freshForm();
    // The box starts in the opposite state, so a load that left it alone would fail for every
    // stored value.
    restored->CheckBox47.checked = !checked;
    ASSERT_TRUE(restored->loadparams(path));
    EXPECT_EQ(restored->CheckBox47.checked, checked) << stored;
  }
}

// Protects the corner-star flag of a design without vertices: right after the semi-axes.
TEST_F(DesignFilesTest, WithoutVerticesTheCornerFlagFollowsTheSemiAxes) {
  form->CheckBox22.checked = true;
  const std::string path = folder.file("corners.v61");
  ASSERT_TRUE(form->saveparams(path));
  const std::string bytes = readBytes(path);
  const FieldOffsets offsets = offsetsOf(defaultDesign());
  EXPECT_EQ(bytes.substr(offsets.semiB - 8, 12),
            std::string("\0\0\0\0\x5E\x01\0\0\x5E\x01\0\0", 12));
  EXPECT_EQ(offsets.checkBox22, offsets.semiB + 4);
  // Reads to the end of the file: the flag, the length 6 and the name r1.bmp are the last bytes.
  EXPECT_EQ(bytes.substr(offsets.checkBox22), "\x01\x06r1.bmp");
}

// Protects a negative position: TrackBar1 at -384 is stored as 0x80 0xFE 0xFF 0xFF.
TEST_F(DesignFilesTest, TrackBar1AtLowestIsStoredAsFourBytes) {
  form->TrackBar1.setPosition(-384);
  const std::string path = folder.file("dark.v61");
  ASSERT_TRUE(form->saveparams(path));
  std::string expected = encoded(defaultDesign());
  // As a 32-bit two's complement number -384 is 0xFFFFFE80, stored low byte first. Comparing the
  // whole file also shows that no other byte has moved.
  expected.replace(offsetsOf(defaultDesign()).trackBars, 4, "\x80\xFE\xFF\xFF");
  EXPECT_EQ(readBytes(path), expected);
}

// Protects restoring on the settings page: every value, the settings page, nothing drawn.
TEST_F(DesignFilesTest, RestoringOnTheSettingsPageDrawsNothing) {
  // A red pixel on each canvas serves as a marker: if it is still red after loading, the drawing
  // has not been replaced.
  form->Image5.canvas.setPixel(5, 5, clRed);
  form->Image6.canvas.setPixel(5, 5, clRed);
  ASSERT_TRUE(form->loadparams(designFile(distinctDesign())));
  EXPECT_EQ(form->Image5.canvas.pixel(5, 5), clRed);
  EXPECT_EQ(form->Image6.canvas.pixel(5, 5), clRed);
  EXPECT_FALSE(form->sealPageShown);
  EXPECT_TRUE(form->Edit1.visible);
  EXPECT_TRUE(form->Edit10.visible);  // the centre lines, as the restored CheckBox45 says
  EXPECT_FALSE(form->Button6.visible);
  EXPECT_TRUE(form->designRecord() == distinctDesign());
}

// Protects restoring on the seal page: the seal page stays, and the seal is drawn again.
TEST_F(DesignFilesTest, RestoringOnTheSealPageRenders) {
  form->Button3Click();
  // The markers are set after the change of page, so that only the load can be what removes them.
  form->Image5.canvas.setPixel(5, 5, clRed);
  form->Image6.canvas.setPixel(0, 0, clRed);
  ASSERT_TRUE(form->loadparams(designFile(distinctDesign())));
  EXPECT_EQ(form->Image5.canvas.pixel(5, 5), clWhite);
  EXPECT_NE(form->Image6.canvas.pixel(0, 0), clRed);
  EXPECT_TRUE(form->sealPageShown);
  EXPECT_TRUE(form->Button6.visible);
  EXPECT_FALSE(form->Edit1.visible);
  EXPECT_FALSE(form->Edit10.visible);
}

// Protects the circle's rebuild from its semi-axes, whatever vertices the file carries.
TEST_F(DesignFilesTest, CircleIsRebuiltWhateverVerticesItCarries) {
  DesignRecord design = defaultDesign();
  design.vertices = {{10, 20}, {-30, 40}, {50, -60}};
  design.vertCount = 3;
  ASSERT_TRUE(form->loadparams(designFile(design)));
  const OutlineModel& outline = form->outline;
  EXPECT_TRUE(outline.isRound);
  EXPECT_EQ(outline.outLast, 1439);
  EXPECT_EQ(outline.semiA, 350);
  EXPECT_EQ(outline.vertCount, 3);
  // The outline's arrays count from 1, so the record's second vertex is at index 2. The vertices
  // are kept although the circle itself comes from the semi-axes.
  EXPECT_EQ(outline.vertX[2], -30);
  EXPECT_EQ(outline.vertY[3], -60);
  // The centre is at 77, 77 and one pixel stands for 5 units, so a semi-axis of 350 reaches 70
  // pixels left, to x = 7.
  EXPECT_EQ(form->Image2.canvas.pixel(7, 77), clBlack);  // the circle on the mock-up
}

// Protects the invert box's handler on restore: it runs only when the box's state changes.
TEST_F(DesignFilesTest, InvertBoxRunsItsHandlerOnlyWhenItsStateChanges) {
  DesignRecord design = defaultDesign();
  design.checkFlags[checkFlagIndex(17)] = true;
  const std::string path = designFile(design);

  ASSERT_TRUE(form->loadparams(path));
  // The new form's box goes from unchecked to checked, so the handler runs, and its colours end up
  // on top of those stored in the looks.
  for (const Edit* box : {&form->Edit1, &form->Edit5}) {
    EXPECT_EQ(box->color, clBlack);
    EXPECT_EQ(box->font.color, clWhite);
  }
  EXPECT_EQ(form->Edit2.color, clWindow);

  std::unique_ptr<TForm1> inverted = freshForm();
  // Here the box is already checked when the file is read. Nothing changes, the handler stays
  // quiet, and the stored colours replace the inverted ones.
  inverted->CheckBox17.click();
  ASSERT_TRUE(inverted->loadparams(path));
  EXPECT_EQ(inverted->Edit1.color, clWindow);
  EXPECT_EQ(inverted->Edit1.font.color, clBlack);
  EXPECT_EQ(inverted->Edit5.color, clWindow);
  EXPECT_EQ(inverted->Edit5.font.color, clWindowText);
}

// Protects the picture names: saving after a restore writes the restored names.
TEST_F(DesignFilesTest, RestoredPictureNamesAreSavedAgain) {
  // Both rounds use the same form, so the empty name must displace the frame.bmp left by the first
  // round.
  for (const char* frame : {"frame.bmp", ""}) {
    DesignRecord design = defaultDesign();
    design.centrePicFile = "centre.bmp";
    design.framePicFile = frame;
    ASSERT_TRUE(form->loadparams(designFile(design)));
    const std::string again = folder.file("again.v61");
    ASSERT_TRUE(form->saveparams(again));
    const Result<DesignRecord> saved = loadDesignFile(again);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value().centrePicFile, "centre.bmp");
    EXPECT_EQ(saved.value().framePicFile, frame);
  }
}

// Protects the look restore: the whole style replaced, the family cut to 31 bytes.
TEST_F(DesignFilesTest, LooksReplaceTheWholeStyle) {
  form->Edit3.font.style = fsBold | fsStrikeOut;
  DesignRecord design = defaultDesign();
  // The 40-letter family exceeds the 31 characters a Windows font face name can hold beside its
  // terminating zero. Of the three flags only the middle one is set, which leaves italic alone.
  design.looks[2] = {0x00123456, 0x00654321, std::string(40, 'N'), false, true, false};
  ASSERT_TRUE(form->loadparams(designFile(design)));
  EXPECT_EQ(form->Edit3.font.style, fsItalic);
  EXPECT_EQ(form->Edit3.font.name, std::string(31, 'N'));
  EXPECT_EQ(form->Edit3.color, Color(0x00123456));
  EXPECT_EQ(form->Edit3.font.color, Color(0x00654321));
}

}  // namespace
}  // namespace velmo
