// Protects the picture handlers of the form: the start-up previews, choosing centre and frame
// pictures (and refusing broken ones without changing anything), the numbered frames and
// their thickness, the read-outs, and the render pass running every stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "output/bmp_export.h"
#include "picture/picture_decoder.h"
#include "picture/picture_import.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/font_catalogue.h"
#include "platform/safe_file.h"
#include "platform/system_files.h"
#include "tests/app/form_fixture.h"
#include "tools/bmp_writer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace velmo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path assets = fs::path(VELMO_SOURCE_ROOT) / "assets";

// Dialogs that answer file questions from a script and remember what they were asked.
class PictureDialogs final : public UserDialogs {
 public:
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> filters;
  std::vector<std::string> extensions;
  std::vector<std::string> messages;

  std::optional<std::string> openFile(std::string_view filter,
                                      std::string_view defaultExtension) override {
    filters.emplace_back(filter);
    extensions.emplace_back(defaultExtension);
    if (answers.empty()) {
      return std::nullopt;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::string> saveFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  void showMessage(std::string_view text) override { messages.emplace_back(text); }
  bool confirmPrint() override { return false; }
};

// A 24-bit BMP of the given pixels.
Bytes bmpOf(int width, int height, const std::function<Color(int x, int y)>& colour) {
  return encodeBmp(BmpLayout{}, width, height, [&](int x, int y) {
    const Color c = colour(x, y);
    return static_cast<std::uint32_t>(c.red() << 16 | c.green() << 8 | c.blue());
  });
}

// Black on the left half, white on the right.
Color halves(int x, int) {
  return x == 0 ? clBlack : clWhite;
}

Bytes pngOf(int width, int height, const std::function<Color(int x, int y)>& colour) {
  std::vector<unsigned char> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color c = colour(x, y);
      rgb.insert(rgb.end(),
                 {static_cast<unsigned char>(c.red()), static_cast<unsigned char>(c.green()),
                  static_cast<unsigned char>(c.blue())});
    }
  }
  Bytes out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<Bytes*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data),
                      static_cast<std::uint8_t*>(data) + size);
      },
      &out, width, height, 3, rgb.data(), width * 3);
  return out;
}

bool isBlackAndWhiteHalves(const Canvas& preview) {
  for (int j = 0; j < centrePreviewSide; ++j) {
    for (int i = 0; i < centrePreviewSide; ++i) {
      if (preview.pixel(i, j) != (i < 69 ? clBlack : clWhite)) {
        return false;
      }
    }
  }
  return true;
}

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_);
    previousDirectory_ = fs::current_path();
    form.decimalSeparator = ',';
  }
  void TearDown() override {
    fs::current_path(previousDirectory_);
    fs::remove_all(folder_);
  }

  std::string write(const std::string& name, const Bytes& bytes) {
    const fs::path path = folder_ / system_files::pathOf(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return system_files::utf8Of(path);
  }

  // The form as if no picture folder held anything: run from an empty folder, no assets.
  void loseEveryPictureFolder() {
    fs::current_path(folder_);
    form.pictureLookup = PictureLookup{};
  }

  fs::path folder_ = fs::temp_directory_path() / ("velmo-pictures-" + std::to_string(::getpid()));
  StandInFontEngine fonts;
  PictureDialogs dialogs;
  TForm1 form{fonts, dialogs};

 private:
  fs::path previousDirectory_;
};

// Start-up builds the frame preview from the built-in picture (14 grey, 18 white, 8 grey
// rows) and loads the default emblem from the program's assets, thresholded at brightness 0.
TEST_F(PicturesTest, StartUpShowsBothPreviews) {
  for (int j = 0; j < 40; ++j) {
    for (int i = 0; i < 60; ++i) {
      ASSERT_EQ(form.Image8.canvas.pixel(i, j), j < 14 || j >= 32 ? clGray : clWhite) << i << j;
    }
  }
  const Result<Bitmap> emblem = loadPicture(assets / "rusgerb.bmp");
  ASSERT_TRUE(emblem.ok());
  EXPECT_EQ(form.Image4.canvas.bitmap(), emblem.value());
  const int w = emblem.value().width();
  const int h = emblem.value().height();
  int black = 0;
  for (int i = 0; i < 137; ++i) {
    for (int j = 0; j < 137; ++j) {
      const bool dark = emblem.value().pixel(i * w / 137, j * h / 137).brightnessSum() < 384;
      ASSERT_EQ(form.Image3.canvas.pixel(i, j), dark ? clBlack : clWhite);
      black += dark;
    }
  }
  EXPECT_GT(black, 0);
  EXPECT_FALSE(form.Gauge1.visible);
  EXPECT_TRUE(dialogs.messages.empty());
}

// The default emblem is found in the program's assets whatever the current directory.
TEST_F(PicturesTest, EmblemIsFoundWhereverTheProgramStarts) {
  fs::current_path(folder_);
  PictureDialogs otherDialogs;
  TForm1 started(fonts, otherDialogs);
  EXPECT_EQ(started.Image4.canvas.bitmap(), form.Image4.canvas.bitmap());
  EXPECT_GT(started.Image4.canvas.width(), 0);
}

// A centre picture that is found nowhere is skipped without a word, as the default at
// start-up and a restored design's picture are: the old picture stays and is previewed.
TEST_F(PicturesTest, MissingCentrePictureIsSkippedSilently) {
  const Bitmap before = form.Image4.canvas.bitmap();
  loseEveryPictureFolder();
  EXPECT_FALSE(form.canopen("rusgerb.bmp"));
  form.Image3.canvas.bitmap().fill(clRed);
  EXPECT_TRUE(form.loadbmp("rusgerb.bmp"));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(form.Image4.canvas.bitmap(), before);
  EXPECT_NE(form.Image3.canvas.pixel(0, 0), clRed);
}

// "Загрузить": the chosen BMP or PNG becomes the centre picture and its name is kept; the
// dialog offers BMP, PNG and JPEG.
TEST_F(PicturesTest, ChoosingACentrePicture) {
  for (const std::string& name :
       {write("two.bmp", bmpOf(2, 1, halves)), write("two.png", pngOf(2, 1, halves))}) {
    SCOPED_TRACE(name);
    dialogs.answers.push_back(name);
    form.Button4.click();
    EXPECT_EQ(form.centrePicFile, name);
    EXPECT_EQ(form.Image4.canvas.width(), 2);
    EXPECT_EQ(form.Image4.canvas.pixel(0, 0), clBlack);
    EXPECT_TRUE(isBlackAndWhiteHalves(form.Image3.canvas));
  }
  EXPECT_EQ(dialogs.filters.back(),
            cp1251(u8"Bmp рисунок (не упакованный!)|*.bmp|Png рисунок|*.png|Jpeg рисунок|"
                   u8"*.jpg;*.jpeg"));
  EXPECT_EQ(dialogs.extensions.back(), "bmp");
  EXPECT_TRUE(dialogs.messages.empty());
}

// A chosen file that is no usable picture is refused with a clear message, and the centre
// picture, its name and its preview stay as they were.
TEST_F(PicturesTest, RefusedCentrePictureChangesNothing) {
  Bytes tooLarge = bmpOf(2, 1, halves);
  tooLarge[18] = 0x20;  // width 20000 in the header
  tooLarge[19] = 0x4E;
  Bytes truncated = bmpOf(40, 40, halves);
  truncated.resize(truncated.size() / 2);
  const struct {
    std::string name;
    std::string reason;
  } cases[] = {
      {write("text.bmp", {'h', 'e', 'l', 'l', 'o'}),
       pictureError(pictureMessages::notAPicture).message},
      {write("truncated.bmp", truncated), pictureError(pictureMessages::damaged).message},
      {write("large.bmp", tooLarge), pictureError(pictureMessages::tooLarge).message},
      {(folder_ / "missing.bmp").string(), fileErrorMessage(ENOENT)},
      {folder_.string(), fileErrorMessage(EISDIR)},
      {"/dev/zero", notARegularFileMessage(false)},
  };
  const Bitmap picture = form.Image4.canvas.bitmap();
  const Bitmap preview = form.Image3.canvas.bitmap();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.answers.push_back(c.name);
    form.Button4.click();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(),
              failureMessage(whatFailed::loadCentrePicture, c.name, c.reason));
    EXPECT_EQ(form.centrePicFile, "rusgerb.bmp");
    EXPECT_EQ(form.Image4.canvas.bitmap(), picture);
    EXPECT_EQ(form.Image3.canvas.bitmap(), preview);
  }
  EXPECT_EQ(dialogs.messages.size(), std::size(cases));
}

// A cancelled dialog, or one confirmed with an empty name, changes nothing.
TEST_F(PicturesTest, CancelledDialogsChangeNothing) {
  const Bitmap centre = form.Image4.canvas.bitmap();
  const Bitmap frame = form.Image7.canvas.bitmap();
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    dialogs.answers.push_back(answer);
    form.Button4.click();
    dialogs.answers.push_back(answer);
    form.Button9.click();
  }
  EXPECT_EQ(dialogs.filters.size(), 4u);
  EXPECT_EQ(form.centrePicFile, "rusgerb.bmp");
  EXPECT_EQ(form.framePicFile, "r1.bmp");
  EXPECT_EQ(form.Image4.canvas.bitmap(), centre);
  EXPECT_EQ(form.Image7.canvas.bitmap(), frame);
  EXPECT_TRUE(dialogs.messages.empty());
}

// "Ok" applies a moved brightness to the preview only; the seal is not redrawn.
TEST_F(PicturesTest, OkAppliesTheBrightnessToThePreviewOnly) {
  dialogs.answers.push_back(write("grey.bmp", bmpOf(1, 1, [](int, int) {
                                    return Color::fromRgb(100, 100, 100);  // sum 300
                                  })));
  form.Button4.click();
  EXPECT_EQ(form.Image3.canvas.pixel(5, 5), clBlack);
  form.TrackBar1.setPosition(100);  // threshold 284
  EXPECT_EQ(form.Image3.canvas.pixel(5, 5), clBlack);
  form.Button5.click();
  EXPECT_EQ(form.Image3.canvas.pixel(5, 5), clWhite);
  EXPECT_EQ(form.Image5.canvas.bitmap(), Bitmap(768, 768));
}

// Choosing a frame picture loads it and keeps its name; the thickness stays. One that cannot
// be loaded is refused with its message and leaves the picture and its name as they were.
TEST_F(PicturesTest, ChoosingAFramePicture) {
  const Bitmap builtIn = form.Image7.canvas.bitmap();
  const Bitmap preview = form.Image8.canvas.bitmap();
  dialogs.answers.push_back(write("broken.bmp", {'B', 'M', 0, 0}));
  form.Button9.click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(form.framePicFile, "r1.bmp");
  EXPECT_EQ(form.Image7.canvas.bitmap(), builtIn);
  EXPECT_EQ(form.Image8.canvas.bitmap(), preview);

  const std::string name = write("frame.bmp", bmpOf(2, 1, halves));
  dialogs.answers.push_back(name);
  form.Button9.click();
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(form.framePicFile, name);
  EXPECT_EQ(form.Image7.canvas.width(), 2);
  EXPECT_EQ(form.Image8.canvas.pixel(29, 39), clGray);
  EXPECT_EQ(form.Image8.canvas.pixel(30, 0), clWhite);
  EXPECT_EQ(form.UpDown2.position, 10);
}

// The numbered frames r1..r4 come from the program's assets, each with its thickness and the
// read-out of it.
TEST_F(PicturesTest, NumberedFramesSetTheirThickness) {
  const struct {
    int frame;
    int thickness;
    const char8_t* readOut;
  } cases[] = {{2, 3, u8"0,3 мм"}, {3, 15, u8"1,5 мм"}, {4, 15, u8"1,5 мм"}, {1, 10, u8"1 мм"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    form.UpDown3.click(c.frame == 1 ? UpDownButton::Previous : UpDownButton::Next);
    if (c.frame == 1) {
      form.UpDown3.click(UpDownButton::Previous);
      form.UpDown3.click(UpDownButton::Previous);
    }
    ASSERT_EQ(form.UpDown3.position, c.frame);
    const std::string name = "r" + std::to_string(c.frame) + ".bmp";
    EXPECT_EQ(form.framePicFile, name);
    EXPECT_EQ(form.Image7.canvas.bitmap(), loadPicture(assets / name).value());
    EXPECT_EQ(form.UpDown2.position, c.thickness);
    EXPECT_EQ(form.Edit16.text, cp1251(c.readOut));
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

// The frame picture the window starts with is the program's "r1.bmp", so a design saved at
// start and restored draws the same band.
TEST_F(PicturesTest, StartFrameIsTheFirstNumberedFrame) {
  const Bitmap start = form.Image7.canvas.bitmap();
  ASSERT_EQ(start.width(), 1);
  ASSERT_EQ(start.height(), 20);
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(start.pixel(0, y), y < 7 || y >= 16 ? clBlack : clWhite) << y;
  }
  EXPECT_EQ(loadPicture(assets / "r1.bmp").value(), start);
  const Bitmap preview = form.Image8.canvas.bitmap();
  form.loadbmp2(form.framePicFile);
  EXPECT_EQ(form.Image7.canvas.bitmap(), start);
  EXPECT_EQ(form.Image8.canvas.bitmap(), preview);
  EXPECT_TRUE(dialogs.messages.empty());
}

// A chosen picture's name is kept in Windows-1251, as the design file stores it, and found
// again under its file system spelling; a name Windows-1251 cannot hold is refused with a
// message, since no design could find it again, and nothing changes.
TEST_F(PicturesTest, ChosenNamesAreWindows1251) {
  const std::string emblem = write("\xd0\xb3\xd0\xb5\xd1\x80\xd0\xb1.bmp", bmpOf(2, 1, halves));
  const std::string stored = utf8ToCp1251(emblem);
  ASSERT_NE(stored, emblem);
  dialogs.answers.push_back(emblem);
  form.Button4.click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(form.centrePicFile, stored);
  EXPECT_EQ(form.Image4.canvas.width(), 2);
  dialogs.answers.push_back(emblem);
  form.Button9.click();
  EXPECT_EQ(form.framePicFile, stored);
  EXPECT_EQ(form.Image7.canvas.width(), 2);
  EXPECT_TRUE(form.canopen(stored));

  const std::string greek = write("\xce\xb1.bmp", bmpOf(3, 1, halves));  // "α.bmp"
  for (Button* button : {&form.Button4, &form.Button9}) {
    dialogs.answers.push_back(greek);
    button->click();
  }
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_NE(dialogs.messages[0].find(cp1251(u8"Windows-1251")), std::string::npos);
  EXPECT_EQ(dialogs.messages[0].rfind(cp1251(u8"Не удалось загрузить картинку для центра"), 0), 0u);
  EXPECT_EQ(dialogs.messages[1].rfind(cp1251(u8"Не удалось загрузить рамку"), 0), 0u);
  EXPECT_EQ(form.centrePicFile, stored);
  EXPECT_EQ(form.framePicFile, stored);
  EXPECT_EQ(form.Image4.canvas.width(), 2);
  EXPECT_EQ(form.Image7.canvas.width(), 2);

  // Saved and restored in a fresh form, the design finds both pictures again.
  const std::string design = (folder_ / "\xd0\xb3\xd0\xb5\xd1\x80\xd0\xb1.v61").string();
  ASSERT_TRUE(form.saveparams(design));
  TForm1 restored{fonts, dialogs};
  ASSERT_TRUE(restored.loadparams(design));
  EXPECT_EQ(restored.centrePicFile, stored);
  EXPECT_EQ(restored.framePicFile, stored);
  EXPECT_EQ(restored.Image4.canvas.bitmap(), form.Image4.canvas.bitmap());
  EXPECT_EQ(restored.Image7.canvas.bitmap(), form.Image7.canvas.bitmap());
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

// A numbered frame found nowhere is refused with its message; the frame, its name, the
// thickness and the read-out stay.
TEST_F(PicturesTest, MissingNumberedFrameKeepsEverything) {
  loseEveryPictureFolder();
  form.UpDown3.click(UpDownButton::Next);
  ASSERT_EQ(dialogs.messages,
            std::vector<std::string>{
                failureMessage(whatFailed::loadFramePicture, "r2.bmp", fileErrorMessage(ENOENT))});
  EXPECT_EQ(form.framePicFile, "r1.bmp");
  EXPECT_EQ(form.Image7.canvas.height(), 20);
  EXPECT_EQ(form.UpDown2.position, 10);
  EXPECT_EQ(form.Edit16.text, cp1251(u8"1 мм"));
}

// The read-outs: tenths of a millimetre in the shortest decimal form with the system's
// separator, sizes in percent; UpDown7 moves both sizes within 0..200.
TEST_F(PicturesTest, ReadOuts) {
  const struct {
    UpDown& updown;
    Edit& readOut;
    int position;
    char separator;
    const char8_t* expected;
  } cases[] = {
      {form.UpDown2, form.Edit16, 10, ',', u8"1 мм"},
      {form.UpDown2, form.Edit16, 3, ',', u8"0,3 мм"},
      {form.UpDown2, form.Edit16, 3, '.', u8"0.3 мм"},
      {form.UpDown2, form.Edit16, 50, ',', u8"5 мм"},
      {form.UpDown4, form.Edit17, 5, ',', u8"0,5 мм"},
      {form.UpDown4, form.Edit17, 0, ',', u8"0 мм"},
      {form.UpDown5, form.Edit18, 7, ',', u8"7%"},
      {form.UpDown6, form.Edit19, 200, ',', u8"200%"},
  };
  for (const auto& c : cases) {
    form.decimalSeparator = c.separator;
    c.updown.setPosition(c.position);
    c.updown.onClick(UpDownButton::Next);  // as the arrow does after moving the position
    EXPECT_EQ(c.readOut.text, cp1251(c.expected)) << c.updown.name << " " << c.position;
  }

  form.UpDown6.setPosition(90);
  form.UpDown5.setPosition(120);
  form.UpDown7.click(UpDownButton::Next);
  form.UpDown7.click(UpDownButton::Next);
  EXPECT_EQ(form.Edit19.text, "92%");
  EXPECT_EQ(form.Edit18.text, "122%");
  form.UpDown5.setPosition(200);
  form.UpDown7.click(UpDownButton::Next);
  EXPECT_EQ(form.Edit19.text, "93%");
  EXPECT_EQ(form.Edit18.text, "200%");
  form.UpDown6.setPosition(0);
  form.UpDown7.click(UpDownButton::Previous);
  EXPECT_EQ(form.Edit19.text, "0%");
  EXPECT_EQ(form.Edit18.text, "199%");
}

// "Создать!" runs every stage: the frame band in the ink colour, the rings and border, and
// the emblem in a box 90 % of the room the rings left; the gauge ends hidden.
TEST_F(PicturesTest, RenderPassRunsEveryStage) {
  form.Button3Click();
  form.Button6.click();
  const Canvas& working = form.Image5.canvas;
  EXPECT_EQ(form.pickedColor, form.inkColor);
  EXPECT_EQ(working.pixel(384, 384 + 347), form.inkColor);  // the outer rim
  EXPECT_EQ(working.pixel(384, 384 + 340), clWhite);
  const int room = 350 + form.ringState.ringOffset;
  ASSERT_GT(room, 0);
  EXPECT_EQ(working.pixel(384, 384 + room), form.inkColor);  // the border line
  const int rx = 90 * room / 100;
  int emblemInk = 0;
  for (int y = -rx; y <= rx; ++y) {
    for (int x = -rx; x <= rx; ++x) {
      emblemInk += working.pixel(384 + x, 384 + y) == form.inkColor;
    }
  }
  EXPECT_GT(emblemInk, 1000);
  for (int d = rx + 1; d < room - 2; ++d) {
    EXPECT_EQ(working.pixel(384 + d, 384), clWhite) << d;  // nothing between box and border
  }
  EXPECT_FALSE(form.Gauge2.visible);
  EXPECT_EQ(form.Image6.canvas.pixel(100, 100 + 90), form.inkColor);  // the preview shows it
}

// The default design with the machine's fonts, rendered whole: the two rims of the band,
// text in the rings between the band and the border, the border, and the emblem inside it.
// The seal is saved as a PNG in the temporary folder (velmo-default-seal.png, kept for
// looking at) and reads back as the same ink on paper.
TEST(DefaultSeal, RendersWholeAndSavesAsPng) {
  const FontCatalogue fonts;
  PictureDialogs dialogs;
  TForm1 form(fonts, dialogs);
  form.Button3Click();
  form.Button6.click();
  const Canvas& working = form.Image5.canvas;
  const Color ink = form.inkColor;
  const auto inkBetween = [&](double from, double to) {
    int count = 0;
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 768; ++x) {
        const double r = std::hypot(x - 384, y - 384);
        count += r >= from && r <= to && working.pixel(x, y) == ink;
      }
    }
    return count;
  };
  const int room = 350 + form.ringState.ringOffset;
  ASSERT_GT(room, 100);
  ASSERT_LT(room, 300);
  EXPECT_GT(inkBetween(344, 349), 2000);            // the outer rim
  EXPECT_EQ(inkBetween(337.5, 342), 0);             // white between the rims
  EXPECT_GT(inkBetween(room + 3, 330), 5000);       // the four rings' text
  EXPECT_GT(inkBetween(room - 1, room + 2), 1000);  // the border line
  EXPECT_GT(inkBetween(0, 0.9 * room), 5000);       // the emblem
  EXPECT_TRUE(dialogs.messages.empty());

  const fs::path png = fs::temp_directory_path() / "velmo-default-seal.png";
  ASSERT_TRUE(saveSeal(png.string(), working.bitmap(), ink, form.Gauge2).ok());
  const Result<Bitmap> saved = loadPicture(png);
  ASSERT_TRUE(saved.ok());
  int different = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      different += (saved.value().pixel(x, y) == ink) != (working.pixel(x, y) == ink);
    }
  }
  EXPECT_EQ(different, 0);
}

}  // namespace
}  // namespace velmo
