/*
 * Asks how the seal is to be saved, remembers the answer and writes the picture. askSealPicture
 * fills the options step from the stored choices, stores what the user confirms and returns a
 * request; saveSealPicture then draws the seal at the request's scale and writes it in the ink of
 * the sliders. The two share no state but the request, so a request can also be built without any
 * dialog. The choices are kept as text, and text that cannot be used falls back to a default.
 */
#include "app/seal_saving.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <utility>

#include "app/main_window.h"
#include "app/sharp_seal.h"
#include "picture/ink_colour.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"

namespace velmo {

namespace {

// These names are the link to choices already stored: after a key is renamed, the old value is no
// longer found and the default applies.
constexpr std::string_view kPngScaleKey = "seal-picture/png-scale";
constexpr std::string_view kVectorScaleKey = "seal-picture/vector-scale";
constexpr std::string_view kMirroredKey = "seal-picture/mirrored";
constexpr std::string_view kNegativeKey = "seal-picture/negative";
constexpr std::string_view kBlackInkKey = "seal-picture/black-ink";

// The dialog's type number indexes this table from 0, so its order must match kSealPictureFilter:
// type 3 is PDF in both.
constexpr SealFormat kFilterFormats[] = {SealFormat::Bmp, SealFormat::Png, SealFormat::Svg,
                                         SealFormat::Pdf, SealFormat::Eps};

// A remembered scale that is not one offered (an edited or older settings file) is ignored.
int storedScale(const UserSettings& settings, std::string_view key, int fallback) {
  const std::optional<std::string> text = settings.value(key);
  int scale = 0;
  // A missing key is caught before the text is read. Parsing stops at the first character that is
  // not a digit, so "4x" reads as 4, while "x4" fails and gives the fallback.
  if (!text ||
      std::from_chars(text->data(), text->data() + text->size(), scale).ec != std::errc{}) {
    return fallback;
  }
  return std::find(std::begin(kOfferedScales), std::end(kOfferedScales), scale) !=
                 std::end(kOfferedScales)
             ? scale
             : fallback;
}

bool storedFlag(const UserSettings& settings, std::string_view key) {
  // A missing key compares unequal, so it reads as false, and so does any other spelling, such as
  // "True" or "1".
  return settings.value(key) == "true";
}

std::string_view flagText(bool flag) {
  return flag ? "true" : "false";
}

std::string_view formatName(SealFormat format) {
  switch (format) {
    case SealFormat::Bmp:
      return "BMP";
    case SealFormat::Png:
      return "PNG";
    case SealFormat::Svg:
      return "SVG";
    case SealFormat::Pdf:
      return "PDF";
    case SealFormat::Eps:
      return "EPS";
  }
  return "BMP";
}

}  // namespace

SealPictureChoices loadSealPictureChoices(const UserSettings& settings) {
  const SealPictureChoices defaults;
  SealPictureChoices choices;
  choices.pngScale = storedScale(settings, kPngScaleKey, defaults.pngScale);
  choices.vectorScale = storedScale(settings, kVectorScaleKey, defaults.vectorScale);
  choices.engraving.mirrored = storedFlag(settings, kMirroredKey);
  choices.engraving.negative = storedFlag(settings, kNegativeKey);
  choices.engraving.blackInk = storedFlag(settings, kBlackInkKey);
  return choices;
}

void storeSealPictureChoices(UserSettings& settings, const SealPictureChoices& choices) {
  settings.setValue(kPngScaleKey, std::to_string(choices.pngScale));
  settings.setValue(kVectorScaleKey, std::to_string(choices.vectorScale));
  settings.setValue(kMirroredKey, flagText(choices.engraving.mirrored));
  settings.setValue(kNegativeKey, flagText(choices.engraving.negative));
  settings.setValue(kBlackInkKey, flagText(choices.engraving.blackInk));
}

std::string withSealExtension(const std::string& fileName, SealFormat format) {
  // No other extension is stripped: "seal.png" saved as PDF becomes "seal.png.pdf".
  if (sealFormatOfName(fileName) == format) {
    return fileName;
  }
  return fileName + "." + std::string(sealFormatExtension(format));
}

std::optional<SealPictureRequest> askSealPicture(UserDialogs& dialogs, UserSettings& settings) {
  const std::optional<UserDialogs::TypedFileName> chosen =
      dialogs.saveFileOfType(cp1251(u8"Сохранение печати"), kSealPictureFilter, "bmp");
  if (!chosen || chosen->name.empty()) {
    return std::nullopt;
  }
  SealPictureRequest request;
  // The range check keeps a type such as -1 or 5 from indexing outside the table; the name is then
  // kept as typed.
  if (chosen->type >= 0 && chosen->type < static_cast<int>(std::size(kFilterFormats))) {
    request.format = kFilterFormats[chosen->type];
    request.fileName = withSealExtension(chosen->name, request.format);
  } else {
    request.format = sealFormatOfName(chosen->name).value_or(SealFormat::Bmp);
    request.fileName = chosen->name;
  }
  // The BMP leaves with the request's defaults, and the remembered choices are neither read nor
  // rewritten.
  if (request.format == SealFormat::Bmp) {
    return request;
  }
  SealPictureChoices choices = loadSealPictureChoices(settings);
  // A reference into choices, so the assignment below changes the scale of this kind alone. With
  // PNG 2 and vector 4 stored, saving a PDF at 8 stores 2 and 8. The engraving flags are shared by
  // all four formats.
  int& scale = request.format == SealFormat::Png ? choices.pngScale : choices.vectorScale;
  const std::optional<UserDialogs::PictureOptions> options = dialogs.askPictureOptions(
      formatName(request.format),
      {scale, choices.engraving.mirrored, choices.engraving.negative, choices.engraving.blackInk});
  if (!options) {
    return std::nullopt;
  }
  // The limits here are wider in kind than the offered list: a scale within them but not in
  // kOfferedScales is used for this picture, yet storedScale ignores it at the next load.
  scale = std::clamp(options->scale, kMinSealScale, kMaxSealScale);
  choices.engraving.mirrored = options->mirrored;
  choices.engraving.negative = options->negative;
  choices.engraving.blackInk = options->blackInk;
  // Stored before anything is written, so the choices are kept even if saving the picture then
  // fails.
  storeSealPictureChoices(settings, choices);
  request.scale = scale;
  request.engraving = choices.engraving;
  return request;
}

Bitmap sealAtScale(TForm1& form, int scale) {
  // The working canvas already holds the plain seal, so scale 1 needs no redrawing from the
  // record.
  if (scale == 1) {
    return std::as_const(form.Image5.canvas).bitmap();
  }
  return sharpSeal(form, scale);
}

bool saveSealPicture(TForm1& form, const SealPictureRequest& request) {
  // The ink comes from the sliders as they stand now, even if the seal was drawn in another
  // colour, as the BMP's palette always has.
  const Color ink =
      sliderColour(form.TrackBar2.position, form.TrackBar3.position, form.TrackBar4.position);
  const int scale = request.scale;
  const Result<void> saved = saveSeal(request.fileName, request.format, sealAtScale(form, scale),
                                      scale, ink, request.engraving, form.Gauge2);
  // Hidden before the outcome is looked at, so the gauge is gone by the time a failure message
  // appears.
  form.Gauge2.show(false);
  if (!saved) {
    form.dialogs().showMessage(
        failureMessage(whatFailed::saveSeal, shownFileName(request.fileName), saved.error()));
    return false;
  }
  return true;
}

}  // namespace velmo
