#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "output/seal_formats.h"
#include "paint/bitmap.h"
#include "platform/user_dialogs.h"
#include "platform/user_settings.h"

// Saving the seal as a picture in any format, from "Сохранить" and from the command line:
// the dialog and its options step, the remembered choices, and the seal drawn finer.
namespace velmo {

class TForm1;

// The save dialog's types, in the toolkit's filter form, in SealFormat's order.
inline constexpr std::string_view kSealPictureFilter =
    "BMP|*.bmp|PNG|*.png|SVG|*.svg|PDF|*.pdf|EPS|*.eps";

// The resolutions offered, as multiples of the working canvas's 466 pixels to the inch.
inline constexpr int kOfferedScales[] = {1, 2, 4, 8};

// What the user last confirmed in the options step, kept between runs. The PNG and the
// vectors keep their own resolution: a PNG is 768 pixels unless asked, a tracing four times
// finer.
struct SealPictureChoices {
  int pngScale = 1;
  int vectorScale = kDefaultTraceScale;
  Engraving engraving;
  bool operator==(const SealPictureChoices&) const = default;
};
SealPictureChoices loadSealPictureChoices(const UserSettings& settings);
void storeSealPictureChoices(UserSettings& settings, const SealPictureChoices& choices);

// One seal picture to write.
struct SealPictureRequest {
  std::string fileName;
  SealFormat format = SealFormat::Bmp;
  int scale = 1;
  Engraving engraving;
  bool operator==(const SealPictureRequest&) const = default;
};

// The name with the format's extension: kept when it already ends in it (in any case),
// otherwise the extension is added, so the type chosen decides the file's kind.
std::string withSealExtension(const std::string& fileName, SealFormat format);

// "Сохранить": the save dialog, in which the chosen type decides the format and the name's
// extension (a dialog that cannot tell the type leaves it to the extension, BMP when there is
// none); then for PNG, SVG, PDF and EPS the options step, whose confirmed answer is remembered.
// Nothing when the user cancelled either step or gave an empty name. The BMP is always the
// plain 768 x 768 picture.
std::optional<SealPictureRequest> askSealPicture(UserDialogs& dialogs, UserSettings& settings);

// The window's seal drawn `scale` times finer (768 x scale pixels square). Until the render
// stages can draw it finer, each pixel of the working canvas becomes scale x scale pixels, so
// the picture keeps its true size at the density asked for.
Bitmap sealAtScale(TForm1& form, int scale);

// Writes the picture with the ink colour that the sliders show now; a failure is shown as the
// window shows it. True when the file was written.
bool saveSealPicture(TForm1& form, const SealPictureRequest& request);

}  // namespace velmo
