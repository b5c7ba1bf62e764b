/*
 * Drives the form through loads and saves that go wrong, and through the routes by which a user
 * starts them, checking that each ends in the right message and state. A test writes encoded
 * designs and small pictures into its own folder, then calls loadparams or saveparams, clicks a
 * button or starts a form with a first argument. Refused loads are judged against a FormSnapshot
 * taken beforehand, and failed saves by reading the old files back and listing the folder. The
 * forms of one test share one dialogs object whose messages pile up, so a test clears them between
 * cases or compares the whole list in order.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/safe_file.h"
#include "tests/app/design_files_fixture.h"

namespace velmo {
namespace {

// Dialogs that answer one file name and remember what the form asked for.
class RecordingDialogs final : public UserDialogs {
 public:
  // Handed to open and save requests alike. No value and an empty string are both answers on which
  // the buttons must do nothing.
  std::optional<std::string> answer;
  // Filters and extensions grow together, one entry for each file dialog, so back() describes the
  // latest one.
  std::vector<std::string> filters, extensions, messages;

  std::optional<std::string> openFile(std::string_view filter,
                                      std::string_view extension) override {
    return ask(filter, extension);
  }
  std::optional<std::string> saveFile(std::string_view filter,
                                      std::string_view extension) override {
    return ask(filter, extension);
  }
  void showMessage(std::string_view text) override { messages.emplace_back(text); }
  bool confirmPrint() override { return false; }

 private:
  std::optional<std::string> ask(std::string_view filter, std::string_view extension) {
    filters.emplace_back(filter);
    extensions.emplace_back(extension);
    return answer;
  }
};

class DesignFileErrorsTest : public ::testing::Test {
 protected:
  // The form keeps working with this fixture's fonts and dialogs, so two forms made in one test
  // report into the same message list.
  std::unique_ptr<TForm1> freshForm(std::string firstArgument = {}) {
    return std::make_unique<TForm1>(fonts, dialogs, std::move(firstArgument));
  }
  // The names are those distinctDesign() carries. The sizes differ, 8 x 6 against 4 x 10, so a
  // test can tell from a canvas's width or height which picture reached it.
  void writePictures() {
    writeBytes(folder.file("centre.bmp"), plainBmp(8, 6, Color(0x00202020)));
    writeBytes(folder.file("frame.bmp"), plainBmp(4, 10, clBlack));
  }

  TemporaryFolder folder;
  StandInFontEngine fonts;
  RecordingDialogs dialogs;
  // Must stay the last member: its initialiser passes fonts and dialogs to the form, so both have
  // to be constructed before it, and they are destroyed after it.
  std::unique_ptr<TForm1> form = freshForm();
};

// Works on its own copy, so the good bytes can serve for many cases. The offset must lie inside
// the string, as operator[] does not check it.
std::string withByte(std::string bytes, std::size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

// Overwrites the four bytes at the offset with the value in the encoding that design files use,
// leaving the bytes around them as they were.
std::string withInt(std::string bytes, std::size_t at, std::int32_t value) {
  std::string field;
  writeint(field, value);
  return bytes.replace(at, 4, field);
}

// Protects a broken file: its message is shown and nothing of the design or the page changes.
TEST_F(DesignFileErrorsTest, BrokenFilesChangeNothing) {
  writePictures();
  DesignRecord design = distinctDesign();
  const std::string good = encoded(design);
  // The star index follows the looks and the outline kind comes 53 bytes after it; the
  // vertex count precedes the semi-axes, the vertices, the corner flag and the frame name.
  std::size_t star = 0;
  for (int i = 0; i < kLineCount; ++i) {
    star += 2 + design.texts[i].size() + design.fontNames[i].size() + 12 +
            design.looks[i].fontName.size();
  }
  const std::size_t kind = star + 53;
  // Counted back from the end: five vertices of 8 bytes are 40, the corner flag is 1, "frame.bmp"
  // with its length byte is 10, and the count with the two semi-axes is 12. The count therefore
  // starts 63 bytes before the end.
  const std::size_t vertexCount = good.size() - 8 * design.vertices.size() - 1 - 10 - 12;
  // Stops the test if the layout sums above miss the field, since the cases would then damage some
  // other one. The explicit length 4 keeps the zero bytes, at which a plain literal would end.
  ASSERT_EQ(good.substr(vertexCount, 4), std::string("\x05\0\0\0", 4));
  struct Case {
    std::string name;
    std::string bytes;
    std::string message;
  };
  // The numeric cases each lie one step outside the accepted range. The long text case changes the
  // length byte of the frame name, 10 bytes from the end: it promises 255 bytes where 9 remain.
  std::vector<Case> cases = {
      {"star index 0", withByte(good, star, 0), cp1251(u8"Номер звезды 0 вне пределов 1..17.")},
      {"star index 18", withByte(good, star, 18), cp1251(u8"Номер звезды 18 вне пределов 1..17.")},
      {"outline kind 6", withByte(good, kind, 6), cp1251(u8"Вид контура 6 вне пределов 0..5.")},
      {"vertex count -1", withInt(good, vertexCount, -1),
       cp1251(u8"Число вершин -1 вне пределов 0..997.")},
      {"vertex count 998", withInt(good, vertexCount, 998),
       cp1251(u8"Число вершин 998 вне пределов 0..997.")},
      {"a text longer than the file", withByte(good, good.size() - 10, '\xFF'),
       kReadBeyondEndOfFile},
      {"an empty file", "", kReadBeyondEndOfFile},
  };
  // Tries every proper prefix. Length 0 is the empty file case above, and the full length is left
  // out because it must load.
  for (std::size_t cut = 1; cut < good.size(); ++cut) {
    cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut), kReadBeyondEndOfFile});
  }
  form->Button3Click();
  // A mark that a render would wipe to white, so the snapshot also notices a refused file that
  // still caused a redraw.
  form->Image5.canvas.setPixel(5, 5, clRed);
  const FormSnapshot before(*form);
  const std::string path = folder.file("broken.v61");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(path, c.bytes);
    dialogs.messages.clear();
    EXPECT_FALSE(form->loadparams(path));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{failureMessage(
                                    whatFailed::loadDesign, shownFileName(path), c.message)});
    // Ends the test at the first difference, because all cases share one form and a changed form
    // would make the later comparisons meaningless.
    ASSERT_TRUE(FormSnapshot(*form) == before);
  }
  // Opening a FIFO to read normally waits for a writer, and there is none here, so the load has to
  // refuse it without blocking.
  ASSERT_EQ(::mkfifo(folder.file("fifo.v61").c_str(), 0600), 0);
  for (const auto& [name, reason] : {std::pair{"missing.v61", fileErrorMessage(ENOENT)},
                                     {"", fileErrorMessage(EISDIR)},
                                     {"fifo.v61", notARegularFileMessage(false)}}) {
    SCOPED_TRACE(name);
    dialogs.messages.clear();
    EXPECT_FALSE(form->loadparams(folder.file(name)));  // "" names the folder itself
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{failureMessage(whatFailed::loadDesign,
                                                      shownFileName(folder.file(name)), reason)});
    EXPECT_TRUE(FormSnapshot(*form) == before);
  }
  // The same design whole is accepted, so each case above failed for its own fault.
  writeBytes(path, good);
  EXPECT_TRUE(form->loadparams(path));
}

// Protects a failed save: its message, the old file's bytes kept, no temporary file left.
TEST_F(DesignFileErrorsTest, FailedSavesLeaveTheOldFile) {
  const std::string old = "old design";
  const std::string readOnly = folder.file("read-only.v61");
  writeBytes(readOnly, old);
  ::chmod(readOnly.c_str(), 0444);
  const std::string existing = folder.file("existing.v61");
  writeBytes(existing, old);
  std::filesystem::create_directory(folder.file("a folder.v61"));

  // Replacing a file by a rename needs write permission on the folder only, so this expects the
  // save to respect the mode of the file itself.
  EXPECT_FALSE(form->saveparams(readOnly));
  EXPECT_FALSE(form->saveparams(folder.file("a folder.v61")));
  EXPECT_FALSE(form->saveparams(folder.file("no such folder/design.v61")));
  // A name's length is stored in one byte, so 300 cannot be written. It is set only now, so that
  // the three saves above fail for their paths alone.
  form->centrePicFile = std::string(300, 'F');
  EXPECT_FALSE(form->saveparams(existing));
  const auto saving = [&](const std::string& file, const std::string& reason) {
    return failureMessage(whatFailed::saveDesign, shownFileName(file), reason);
  };
  // One message for each failed save, in the order of the calls. A folder as target gives EACCES
  // here, whereas loading a folder gives EISDIR.
  EXPECT_EQ(dialogs.messages,
            (std::vector<std::string>{
                saving(readOnly, fileErrorMessage(EACCES)),
                saving(folder.file("a folder.v61"), fileErrorMessage(EACCES)),
                saving(folder.file("no such folder/design.v61"), fileErrorMessage(ENOENT)),
                saving(existing, cp1251(u8"Имя картинки для центра длиннее 255 байт, которые "
                                        u8"помещаются в файл (300 байт)."))}));
  EXPECT_EQ(readBytes(readOnly), old);
  EXPECT_EQ(readBytes(existing), old);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order, so the names are sorted before the comparison. A
  // leftover temporary file would appear as an extra name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a folder.v61", "existing.v61", "read-only.v61"}));
}

// Protects the length byte: a text box holds 255 bytes, and the length byte agrees with them.
TEST_F(DesignFileErrorsTest, TextsLongerThanAnEditBoxHoldsCannotBeTyped) {
  form->Edit1.setText(std::string(300, 'x'));
  EXPECT_EQ(form->Edit1.text.size(), 255u);
  const std::string path = folder.file("long.v61");
  ASSERT_TRUE(form->saveparams(path));
  const std::string bytes = readBytes(path);
  // The first byte is the length 255, followed by the text. An uncut length of 300 would wrap to
  // 44 in one byte and shift where all later fields are read.
  EXPECT_EQ(bytes.substr(0, 256), "\xFF" + std::string(255, 'x'));
  EXPECT_EQ(bytes[256], '\x0E');  // Edit2's length byte
}

// Protects an unloadable frame picture: reported, and the rest still applied and rendered.
TEST_F(DesignFileErrorsTest, UnloadableFramePictureIsReportedAndTheRestApplied) {
  writePictures();
  std::filesystem::remove(folder.file("frame.bmp"));
  const std::string path = folder.file("design.v61");
  writeBytes(path, encoded(distinctDesign()));
  form->Button3Click();
  form->Image5.canvas.setPixel(5, 5, clRed);
  // The load still counts as a success: the return value tells whether the design was applied, not
  // whether its pictures were found.
  EXPECT_TRUE(form->loadparams(path));
  EXPECT_EQ(dialogs.messages.size(), 1u);
  // The record includes the frame picture's name, so the name is kept although the picture could
  // not be loaded.
  EXPECT_TRUE(form->designRecord() == distinctDesign());
  EXPECT_FALSE(form->outline.isRound);
  // The red mark is gone, which shows that the seal was rendered again.
  EXPECT_EQ(form->Image5.canvas.pixel(5, 5), clWhite);
}

// Protects a missing centre picture: skipped silently, as at start-up, but its name taken.
TEST_F(DesignFileErrorsTest, MissingCentrePictureStaysSilent) {
  writePictures();
  std::filesystem::remove(folder.file("centre.bmp"));
  const std::string path = folder.file("design.v61");
  writeBytes(path, encoded(distinctDesign()));
  // A copy taken before the load, to show that the picture of the start state stays in place.
  const Bitmap centreBefore = form->Image4.canvas.bitmap();
  EXPECT_TRUE(form->loadparams(path));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(form->Image4.canvas.bitmap() == centreBefore);
  EXPECT_EQ(form->centrePicFile, "centre.bmp");
}

// Protects the look-up of relatively named pictures in the design file's folder.
TEST_F(DesignFileErrorsTest, PicturesAreFoundBesideTheDesignFile) {
  writePictures();
  const std::string path = folder.file("design.v61");
  writeBytes(path, encoded(distinctDesign()));
  // With a file of this name in the working directory, the load could succeed without looking
  // beside the design at all.
  ASSERT_FALSE(std::filesystem::exists("centre.bmp"));
  EXPECT_TRUE(form->loadparams(path));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(form->Image4.canvas.width(), 8);
  EXPECT_EQ(form->Image4.canvas.pixel(0, 0), Color(0x00202020));
  EXPECT_EQ(form->Image7.canvas.height(), 10);
}

// Protects the two buttons: their dialogs' filter and extension, and cancels doing nothing.
TEST_F(DesignFileErrorsTest, ButtonsUseTheirDialogs) {
  const std::string path = folder.file("chosen.v61");
  dialogs.answer = path;
  form->Button15.click();
  EXPECT_EQ(readBytes(path), encoded(defaultDesign()));
  EXPECT_EQ(dialogs.filters.back(), cp1251(u8"Параметры velmo 0.61|*.v61"));
  EXPECT_EQ(dialogs.extensions.back(), "v61");

  writePictures();
  writeBytes(path, encoded(distinctDesign()));
  // The answer is still the same path, whose content has just been replaced by a different design,
  // so a match proves that the button read the file.
  form->Button14.click();
  EXPECT_TRUE(form->designRecord() == distinctDesign());
  // Designs that earlier versions saved as "*.vl6" are listed too.
  EXPECT_EQ(dialogs.filters.back(), cp1251(u8"Параметры velmo 0.61|*.v61;*.vl6"));
  EXPECT_EQ(dialogs.extensions.back(), "v61");

  // A form still in its start state, so the two answers below are tried without the effects of the
  // save and load above.
  std::unique_ptr<TForm1> untouched = freshForm();
  const FormSnapshot before(*untouched);
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    dialogs.answer = answer;
    untouched->Button14.click();
    untouched->Button15.click();
  }
  EXPECT_TRUE(FormSnapshot(*untouched) == before);
  EXPECT_TRUE(dialogs.messages.empty());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // The clicks must not have created a file under an empty or invented name either.
  EXPECT_EQ(names, (std::vector<std::string>{"centre.bmp", "chosen.v61", "frame.bmp"}));
}

// Protects the first argument: restored at start-up without a render; empty or missing too.
TEST_F(DesignFileErrorsTest, FirstArgumentIsRestoredAtStartUp) {
  writePictures();
  const std::string path = folder.file("design.v61");
  writeBytes(path, encoded(distinctDesign()));
  std::unique_ptr<TForm1> started = freshForm(path);
  EXPECT_TRUE(started->designRecord() == distinctDesign());
  EXPECT_FALSE(started->sealPageShown);
  EXPECT_TRUE(started->Edit1.visible);
  // The fixture's own form was started without an argument and never rendered, so its canvas is
  // the reference for an untouched one.
  EXPECT_TRUE(started->Image5.canvas.bitmap() == form->Image5.canvas.bitmap());
  EXPECT_TRUE(dialogs.messages.empty());

  // An empty argument counts as none: it must not be tried as a file name, which would leave a
  // message.
  EXPECT_TRUE(freshForm("")->designRecord() == defaultDesign());
  EXPECT_TRUE(dialogs.messages.empty());

  std::unique_ptr<TForm1> missing = freshForm(folder.file("missing.v61"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{failureMessage(
                                  whatFailed::loadDesign, shownFileName(folder.file("missing.v61")),
                                  fileErrorMessage(ENOENT))});
  // After a failed restore at start-up the form is still usable and holds the start design.
  EXPECT_TRUE(missing->designRecord() == defaultDesign());
}

}  // namespace
}  // namespace velmo
