// The seal page's work on a drawn seal: the ink colour, the ageing effects, saving it as a
// picture and printing it. The handlers only gather the controls and call picture/ and output/.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/main_window.h"
#include "app/seal_saving.h"
#include "app/sharp_seal.h"
#include "output/bmp_export.h"
#include "output/printing.h"
#include "output/sharp_printing.h"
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

// An effect as it begins, with the generator as it finds it.
SealEffect beginEffect(SealEffect::Kind kind, const std::mt19937& generator) {
  SealEffect effect;
  effect.kind = kind;
  effect.generatorBefore = generator;
  return effect;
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
  SealEffect effect = beginEffect(SealEffect::Kind::Ink, randomGenerator());
  effect.from = pickedColor;
  effect.to = inkColor;
  sealRecord.effects.push_back(std::move(effect));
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
  if (!effectOpen_) {
    sealRecord.effects.push_back(beginEffect(
        smear ? SealEffect::Kind::Smear : SealEffect::Kind::Scratch, randomGenerator()));
  }
  // The lines are chosen once, into the seal record, and drawn from there as every finer
  // drawing of the seal draws them.
  std::vector<AgePassRecord>& chosen = sealRecord.effects.back().passes;
  chosen.push_back({pass, std::make_shared<const std::vector<AgeLine>>(
                              chooseAgeLines(outline, pass, generatorOf(*this)))});
  drawAgeLines(Image5.canvas, *chosen.back().lines, pass, 1, Gauge2);
  showpreview();
  Gauge2.show(false);
}

void TForm1::Button11Click() {
  sealRecord.effects.push_back(beginEffect(SealEffect::Kind::Auto, randomGenerator()));
  effectOpen_ = true;
  const SmearDirection direction = randomDirection(generatorOf(*this));
  smearDX = direction.dx;
  smearDY = direction.dy;
  agelines(true, 2);
  // The arrow buttons keep showing the old choice; the negated direction stays in force.
  smearDX = -smearDX;
  smearDY = -smearDY;
  agelines(false, 2);
  effectOpen_ = false;
}

void TForm1::Button12Click() {
  sealRecord.effects.push_back(beginEffect(SealEffect::Kind::Smear, randomGenerator()));
  effectOpen_ = true;
  agelines(true, 1);
  effectOpen_ = false;
}

void TForm1::Button13Click() {
  sealRecord.effects.push_back(beginEffect(SealEffect::Kind::Scratch, randomGenerator()));
  effectOpen_ = true;
  agelines(false, 1);
  effectOpen_ = false;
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
  const Result<void> saved = saveSeal(fileName, std::as_const(Image5.canvas).bitmap(), ink, Gauge2);
  Gauge2.show(false);
  if (!saved) {
    dialogs_.showMessage(
        failureMessage(whatFailed::saveSeal, shownFileName(fileName), saved.error()));
  }
}

void TForm1::Panel1MouseUp(MouseButton, int x, int y) {
  Shape2.bounds = markerBounds(markerPlace(x, y));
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
  Result<void> printed;
  if (CheckBox51.checked) {
    const int scale = sharpPrintScale(dotsPerInch);
    printed =
        printSharpSeal(*printer_, sharpSeal(*this, scale), scale, marker, dotsPerInch, Gauge2);
  } else {
    printed =
        printSeal(*printer_, std::as_const(Image5.canvas).bitmap(), marker, dotsPerInch, Gauge2);
  }
  Gauge2.show(false);
  if (!printed) {
    dialogs_.showMessage(failureMessage(whatFailed::print, printed.error()));
  }
}

}  // namespace velmo
