// The centre and frame pictures: choosing and loading them, their previews and the read-outs
// of their settings; and the two render stages that draw them, the frame band and the centre
// block, over the form's controls.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/main_window.h"
#include "app/settings_from_form.h"
#include "picture/picture_import.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/system_files.h"
#include "render/centre_block.h"
#include "render/frame_band.h"

namespace velmo {

namespace {

// One dialog filter for the centre and the frame pictures.
std::string pictureFilter() {
  return cp1251(
      u8"Bmp рисунок (не упакованный!)|*.bmp|Png рисунок|*.png|Jpeg рисунок|*.jpg;*.jpeg");
}

// The thickness, in tenths of a millimetre, that goes with each numbered frame r1..r4.
constexpr std::array<std::int16_t, 4> numberedFrameThickness{10, 3, 15, 15};

// A length in tenths of a millimetre as the read-outs show it: "1 мм", "0,3 мм".
std::string millimetres(int tenths, char decimalSeparator) {
  return formatGeneral(tenths * 0.1L, decimalSeparator) + cp1251(u8" мм");
}

std::string percent(int value) {
  return std::to_string(value) + "%";
}

// The image takes the picture of a file that was read, unless it is no usable picture.
Result<void> takePictureFile(PictureMemory& memory, Result<PictureLookup::Bytes> file,
                             Image& image) {
  if (!file) {
    return Error{file.error()};
  }
  return memory.load(std::move(file).value(), image);
}

// The picture file the user chooses, as a design keeps its name: in Windows-1251. A name that
// Windows-1251 cannot hold is refused with a message, since a saved design could never find
// it again.
std::optional<std::string> choosePicture(UserDialogs& dialogs, std::string_view title,
                                         std::u8string_view whatFails) {
  const std::optional<std::string> chosen = dialogs.chooseFileToOpen(title, pictureFilter(), "bmp");
  if (!chosen || chosen->empty()) {
    return std::nullopt;
  }
  std::optional<std::string> name = utf8ToCp1251Exactly(*chosen);
  if (!name) {
    dialogs.showMessage(failureMessage(
        whatFails, shownFileName(*chosen),
        cp1251(u8"В имени файла есть знаки, которых нет в кодировке Windows-1251, а файл "
               u8"параметров хранит имена только в ней. Переименуйте файл или папку.")));
  }
  return name;
}

}  // namespace

std::vector<std::filesystem::path> TForm1::programPictureFolders() {
  std::vector<std::filesystem::path> folders;
  const std::filesystem::path program = system_files::programFile();
  if (!program.empty()) {
    folders.push_back(program.parent_path() / "assets");
    folders.push_back(program.parent_path() / ".." / "share" / "velmo");
  }
  // A program run from its build tree finds the pictures in the sources.
  folders.emplace_back(VELMO_ASSETS_DIR);
  return folders;
}

bool TForm1::canopen(const std::string& fileName) const {
  return pictureLookup.find(fileName).has_value();
}

bool TForm1::loadbmp(const std::string& fileName) {
  if (std::optional<Result<PictureLookup::Bytes>> found = pictureLookup.read(fileName)) {
    if (const Result<void> loaded =
            takePictureFile(pictureLookup.memory, std::move(*found), Image4);
        !loaded) {
      dialogs_.showMessage(failureMessage(whatFailed::loadCentrePicture, fileName, loaded.error()));
      return false;
    }
  }
  pictureLookup.memory.drawCentrePreview(Image4, TrackBar1.position, CheckBox46.checked, Image3,
                                         Gauge1);
  return true;
}

bool TForm1::loadbmp2(const std::string& fileName) {
  if (!fileName.empty()) {
    if (const Result<void> loaded =
            takePictureFile(pictureLookup.memory, pictureLookup.readResolved(fileName), Image7);
        !loaded) {
      dialogs_.showMessage(failureMessage(whatFailed::loadFramePicture, fileName, loaded.error()));
      return false;
    }
    framePicFile = fileName;
  }
  pictureLookup.memory.drawFramePreview(Image7, Image8);
  return true;
}

void TForm1::Button4Click() {
  const std::optional<std::string> name =
      choosePicture(dialogs_, cp1251(u8"Рисунок в центре"), whatFailed::loadCentrePicture);
  if (!name) {
    return;
  }
  // Unlike a design's picture, a chosen one that cannot be loaded is reported, and the
  // picture and its name stay as they were.
  if (const Result<void> loaded =
          takePictureFile(pictureLookup.memory, pictureLookup.readResolved(*name), Image4);
      !loaded) {
    dialogs_.showMessage(failureMessage(whatFailed::loadCentrePicture, *name, loaded.error()));
    return;
  }
  centrePicFile = *name;
  loadbmp({});
}

void TForm1::Button5Click() {
  loadbmp({});
}

void TForm1::Button9Click() {
  if (const std::optional<std::string> name =
          choosePicture(dialogs_, cp1251(u8"Рисунок рамки"), whatFailed::loadFramePicture)) {
    loadbmp2(*name);
  }
}

void TForm1::UpDown3Click() {
  const int frame = UpDown3.position;
  // Appended rather than "r" + ..., which GCC 12 at -O3 takes for an overlapping copy.
  if (!loadbmp2(std::string("r").append(std::to_string(frame)).append(".bmp"))) {
    return;
  }
  if (frame >= 1 && frame <= static_cast<int>(numberedFrameThickness.size())) {
    UpDown2.setPosition(numberedFrameThickness[static_cast<std::size_t>(frame - 1)]);
  }
  UpDown2Click();
}

void TForm1::UpDown2Click() {
  Edit16.setText(millimetres(UpDown2.position, decimalSeparator));
}

void TForm1::UpDown4Click() {
  Edit17.setText(millimetres(UpDown4.position, decimalSeparator));
}

void TForm1::UpDown5Click() {
  Edit18.setText(percent(UpDown5.position));
}

void TForm1::UpDown6Click() {
  Edit19.setText(percent(UpDown6.position));
}

void TForm1::UpDown7Click(UpDownButton button) {
  const int step = button == UpDownButton::Next ? 1 : -1;
  UpDown6.setPosition(UpDown6.position + step);
  UpDown5.setPosition(UpDown5.position + step);
  UpDown6Click();
  UpDown5Click();
}

}  // namespace velmo
