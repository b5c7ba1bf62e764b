// Protects "Сохранить" in every format: the type chosen in the dialog decides the format and
// the extension, the options step for PNG, SVG and PDF with its remembered answers, and the
// file that the whole click writes.
#include "app/seal_saving.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "picture/picture_decoder.h"
#include "platform/cp1251.h"
#include "tests/app/form_fixture.h"
#include "tests/temporary_folder.h"

namespace velmo {
namespace {

using PictureOptions = UserDialogs::PictureOptions;

// A save dialog that answers with a name and a type, and an options step that answers from
// a script and notes what it was proposed.
class TypedDialogs final : public UserDialogs {
 public:
  std::optional<TypedFileName> file;
  std::deque<std::optional<PictureOptions>> optionAnswers;
  std::vector<std::string> optionFormats;
  std::vector<PictureOptions> proposed;
  std::vector<std::string> messages;

  std::optional<std::string> openFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<TypedFileName> saveFileOfType(std::string_view title, std::string_view filter,
                                              std::string_view) override {
    EXPECT_EQ(title, cp1251(u8"Сохранение печати"));
    EXPECT_EQ(filter, "BMP|*.bmp|PNG|*.png|SVG|*.svg|PDF|*.pdf|EPS|*.eps");
    return file;
  }
  std::optional<PictureOptions> askPictureOptions(std::string_view format,
                                                  const PictureOptions& proposal) override {
    optionFormats.emplace_back(format);
    proposed.push_back(proposal);
    if (optionAnswers.empty()) {
      return proposal;
    }
    const std::optional<PictureOptions> answer = optionAnswers.front();
    optionAnswers.pop_front();
    return answer;
  }
  void showMessage(std::string_view text) override { messages.emplace_back(text); }
  bool confirmPrint() override { return false; }
};

// The chosen type decides: a bare name gets its extension, a name with the type's extension
// in any case keeps it, another extension gets the type's added; a dialog that tells no type
// leaves it to the extension, BMP without one. Only the BMP skips the options step.
TEST(AskSealPicture, ChosenTypeDecidesFormatAndExtension) {
  const struct {
    std::string name;
    int type;
    std::string fileName;
    SealFormat format;
    bool optionsAsked;
  } cases[] = {
      {"/d/seal", 1, "/d/seal.png", SealFormat::Png, true},
      {"/d/seal", 0, "/d/seal.bmp", SealFormat::Bmp, false},
      {"/d/seal.PNG", 1, "/d/seal.PNG", SealFormat::Png, true},
      {"/d/seal.png", 2, "/d/seal.png.svg", SealFormat::Svg, true},
      {"/d.x/seal", 3, "/d.x/seal.pdf", SealFormat::Pdf, true},
      {"/d/seal.pdf", -1, "/d/seal.pdf", SealFormat::Pdf, true},
      {"/d/seal", 4, "/d/seal.eps", SealFormat::Eps, true},
      {"/d/seal.EPS", -1, "/d/seal.EPS", SealFormat::Eps, true},
      {"/d/seal", -1, "/d/seal", SealFormat::Bmp, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.type));
    TypedDialogs dialogs;
    MemorySettings settings;
    dialogs.file = UserDialogs::TypedFileName{c.name, c.type};
    const std::optional<SealPictureRequest> request = askSealPicture(dialogs, settings);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->fileName, c.fileName);
    EXPECT_EQ(request->format, c.format);
    EXPECT_EQ(dialogs.proposed.size(), c.optionsAsked ? 1u : 0u);
    if (!c.optionsAsked) {
      EXPECT_EQ(request->scale, 1);
      EXPECT_EQ(request->engraving, Engraving{});
    }
  }
}

// A cancelled dialog, an empty name or a cancelled options step saves nothing and forgets
// nothing that was remembered.
TEST(AskSealPicture, CancelSavesNothing) {
  TypedDialogs dialogs;
  MemorySettings settings;
  storeSealPictureChoices(settings, {8, 2, {true, false}});
  EXPECT_FALSE(askSealPicture(dialogs, settings));
  dialogs.file = UserDialogs::TypedFileName{"", 1};
  EXPECT_FALSE(askSealPicture(dialogs, settings));
  dialogs.file = UserDialogs::TypedFileName{"seal", 1};
  dialogs.optionAnswers = {std::nullopt};
  EXPECT_FALSE(askSealPicture(dialogs, settings));
  EXPECT_EQ(loadSealPictureChoices(settings), (SealPictureChoices{8, 2, {true, false}}));
}

// What the options step confirmed is proposed next time, the PNG's resolution and the
// vectors' apart (a PNG starts at 466 dpi, a tracing at four times that), the engraving for
// all; the request carries what was confirmed.
TEST(AskSealPicture, OptionsAreRemembered) {
  TypedDialogs dialogs;
  MemorySettings settings;
  dialogs.file = UserDialogs::TypedFileName{"seal", 1};
  dialogs.optionAnswers = {PictureOptions{8, true, false}};
  const std::optional<SealPictureRequest> png = askSealPicture(dialogs, settings);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->scale, 8);
  EXPECT_EQ(png->engraving, (Engraving{true, false}));
  dialogs.file = UserDialogs::TypedFileName{"seal", 2};
  dialogs.optionAnswers = {PictureOptions{2, true, true}};
  ASSERT_TRUE(askSealPicture(dialogs, settings));
  dialogs.file = UserDialogs::TypedFileName{"seal", 1};
  ASSERT_TRUE(askSealPicture(dialogs, settings));
  dialogs.file = UserDialogs::TypedFileName{"seal", 3};
  ASSERT_TRUE(askSealPicture(dialogs, settings));
  EXPECT_EQ(dialogs.optionFormats, (std::vector<std::string>{"PNG", "SVG", "PNG", "PDF"}));
  EXPECT_EQ(dialogs.proposed,
            (std::vector<PictureOptions>{
                {1, false, false}, {4, true, false}, {8, true, true}, {2, true, true}}));
  // Another run reads the same settings.
  EXPECT_EQ(loadSealPictureChoices(settings), (SealPictureChoices{8, 2, {true, true}}));
}

// "Чёрный" is confirmed with the other options, carried by the request and proposed again.
TEST(AskSealPicture, BlackInkIsRemembered) {
  TypedDialogs dialogs;
  MemorySettings settings;
  dialogs.file = UserDialogs::TypedFileName{"seal", 4};
  dialogs.optionAnswers = {PictureOptions{4, false, true, true}};
  const std::optional<SealPictureRequest> eps = askSealPicture(dialogs, settings);
  ASSERT_TRUE(eps);
  EXPECT_TRUE(eps->engraving.blackInk);
  EXPECT_TRUE(eps->engraving.negative);
  EXPECT_EQ(eps->engraving.negativeMargin, kDefaultNegativeMargin);
  dialogs.file = UserDialogs::TypedFileName{"seal", 1};
  ASSERT_TRUE(askSealPicture(dialogs, settings));
  EXPECT_EQ(dialogs.optionFormats, (std::vector<std::string>{"EPS", "PNG"}));
  EXPECT_TRUE(dialogs.proposed.back().blackInk);
  EXPECT_TRUE(loadSealPictureChoices(settings).engraving.blackInk);
}

// A remembered value that is no offered choice (edited by hand, or from another version)
// gives way to the default.
TEST(AskSealPicture, StrangeRememberedValuesAreIgnored) {
  MemorySettings settings;
  settings.setValue("seal-picture/png-scale", "3");
  settings.setValue("seal-picture/vector-scale", "eight");
  settings.setValue("seal-picture/mirrored", "yes");
  EXPECT_EQ(loadSealPictureChoices(settings), SealPictureChoices{});
}

// The whole click: the PNG chosen with a bare name, at 932 dpi and mirrored, is written as
// a PNG of 1536 pixels under the name with ".png" added.
TEST(SealSaveButton, WritesTheChosenFormat) {
  TemporaryFolder folder;
  StandInFontEngine fonts;
  TypedDialogs dialogs;
  TForm1 form(fonts, dialogs);
  MemorySettings settings;
  form.setUserSettings(settings);
  form.Button6Click();
  dialogs.file = UserDialogs::TypedFileName{folder.file("seal"), 1};
  dialogs.optionAnswers = {PictureOptions{2, true, false}};
  form.Button8Click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.file("seal")));
  const Result<Bitmap> png = loadPicture(folder.file("seal.png"));
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.value().width(), 1536);
  EXPECT_EQ(loadSealPictureChoices(settings).pngScale, 2);
  EXPECT_FALSE(form.Gauge2.visible);
}

// A picture that cannot be written says so in Russian with the name it was to have, and
// hides the gauge.
TEST(SealSaveButton, FailureNamesTheFile) {
  StandInFontEngine fonts;
  TypedDialogs dialogs;
  TForm1 form(fonts, dialogs);
  dialogs.file = UserDialogs::TypedFileName{"/nonexistent-velmo-folder/seal", 2};
  form.Button8Click();
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{cp1251(u8"Не удалось сохранить печать в файл "
                                            u8"«/nonexistent-velmo-folder/seal.svg». Файл или "
                                            u8"папка не найдены.")});
  EXPECT_FALSE(form.Gauge2.visible);
}

}  // namespace
}  // namespace velmo
