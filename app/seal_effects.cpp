// The seal page's work on a drawn seal: the ink colour, the ageing effects, saving it as a
// picture and printing it. The handlers only gather the controls and call picture/ and output/.
#include <algorithm>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "app/seal_saving.h"
#include "output/bmp_export.h"
#include "output/printing.h"
#include "picture/ageing.h"
#include "picture/ink_colour.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"

namespace velmo {

namespace {

// A spin edit's value within its range. The box corrects a typed value so when the focus
// leaves it for the button that reads it; reading it so keeps a typed 0 dots per inch from
// dividing by zero and a huge line count from overflowing the gauge.
int boundedValue(const SpinEdit& box) {
  return std::clamp(box.value(), box.minValue, box.maxValue);
}

RandomBelow generatorOf(TForm1& form) {
  return [&form](int range) { return form.randomBelow(range); };
}

}  // namespace

void TForm1::TrackBar2Change() {
  inkColor = sliderColour(TrackBar2.position, TrackBar3.position, TrackBar4.position);
  Shape1.brushColor = inkColor;
}

void TForm1::TrackBar3Change() {
  TrackBar2Change();
}

void TForm1::TrackBar4Change() {
  TrackBar2Change();
}

void TForm1::Button7Click() {
  recolourInk(Image5.canvas.bitmap(), pickedColor, inkColor, Gauge2);
  pickedColor = inkColor;
  showpreview();
  Gauge2.show(false);
}

void TForm1::agelines(bool smear, int passes) {
  const AgeingPass pass{.smear = smear,
                        .passes = passes,
                        .lineCount = boundedValue(SpinEdit18),
                        .tolerance = boundedValue(SpinEdit19),
                        .direction = {smearDX, smearDY},
                        .inkColor = inkColor,
                        .pickedColor = pickedColor};
  drawAgeLines(Image5.canvas, outline, pass, generatorOf(*this), Gauge2);
  showpreview();
  Gauge2.show(false);
}

void TForm1::smearline(int x1, int y1, int x2, int y2) {
  velmo::smearline(Image5.canvas, {x1, y1}, {x2, y2}, boundedValue(SpinEdit19), inkColor,
                   pickedColor);
}

void TForm1::Button11Click() {
  const SmearDirection direction = randomDirection(generatorOf(*this));
  smearDX = direction.dx;
  smearDY = direction.dy;
  agelines(true, 2);
  // The arrow buttons keep showing the old choice; the negated direction stays in force.
  smearDX = -smearDX;
  smearDY = -smearDY;
  agelines(false, 2);
}

void TForm1::Button12Click() {
  agelines(true, 1);
}

void TForm1::Button13Click() {
  agelines(false, 1);
}

void TForm1::Button8Click() {
  const std::optional<SealPictureRequest> request = askSealPicture(dialogs_, *settings_);
  if (request) {
    saveSealPicture(*this, *request);
  }
}

void TForm1::savebmp(const std::string& fileName) {
  // The ink entry comes from the sliders as they stand now, even if the seal was drawn in
  // another colour.
  const Color ink = sliderColour(TrackBar2.position, TrackBar3.position, TrackBar4.position);
  const Result<void> saved = saveSeal(fileName, Image5.canvas.bitmap(), ink, Gauge2);
  Gauge2.show(false);
  if (!saved) {
    dialogs_.showMessage(
        failureMessage(whatFailed::saveSeal, shownFileName(fileName), saved.error()));
  }
}

void TForm1::Panel1MouseUp(MouseButton, int x, int y) {
  const Point place = markerPlace(x, y);
  Shape2.bounds = {place.x, place.y, place.x + Shape2.bounds.width(),
                   place.y + Shape2.bounds.height()};
}

void TForm1::Button10Click() {
  const int dotsPerInch = boundedValue(SpinEdit17);
  const Point marker{Shape2.bounds.left, Shape2.bounds.top};
  if (!dialogs_.confirmPrint()) {
    return;
  }
  if (printer_ == nullptr) {
    dialogs_.showMessage(failureMessage(whatFailed::print, cp1251(u8"Принтер не выбран.")));
    return;
  }
  const Result<void> printed =
      printSeal(*printer_, Image5.canvas.bitmap(), marker, dotsPerInch, Gauge2);
  Gauge2.show(false);
  if (!printed) {
    dialogs_.showMessage(failureMessage(whatFailed::print, printed.error()));
  }
}

}  // namespace velmo
