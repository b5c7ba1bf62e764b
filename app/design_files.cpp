// Saving the design into a design file and restoring it from one. A file is read and checked
// whole before anything changes, so a broken file leaves the design as it was; an accepted
// one is applied field by field in file order, the controls running their handlers as they
// do when their state changes, and then the outline, the pictures and the page are rebuilt.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "app/main_window.h"
#include "output/printing.h"
#include "params/design_file.h"
#include "picture/ink_colour.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"

namespace velmo {

namespace {

// Both dialogs append ".v61" to a typed name. Earlier versions appended ".vl6", so the load
// dialog lists those files too.
constexpr std::string_view designExtension = "v61";

std::string designSaveFilter() {
  return cp1251(u8"Параметры velmo 0.61|*.v61");
}

std::string designLoadFilter() {
  return cp1251(u8"Параметры velmo 0.61|*.v61;*.vl6");
}

// The controls whose values the file stores, in file order. Taking the form as a template
// parameter gives const pointers for reading and plain ones for restoring.
template <class Form>
auto upDowns(Form& f) {
  return std::array{&f.UpDown1, &f.UpDown2, &f.UpDown3, &f.UpDown4,
                    &f.UpDown5, &f.UpDown6, &f.UpDown7};
}

template <class Form>
auto trackBars(Form& f) {
  return std::array{&f.TrackBar1, &f.TrackBar2, &f.TrackBar3, &f.TrackBar4};
}

template <class Form>
auto spinEdits(Form& f) {
  return std::array{&f.SpinEdit1,  &f.SpinEdit2,  &f.SpinEdit3,  &f.SpinEdit4,  &f.SpinEdit5,
                    &f.SpinEdit6,  &f.SpinEdit7,  &f.SpinEdit8,  &f.SpinEdit9,  &f.SpinEdit10,
                    &f.SpinEdit11, &f.SpinEdit12, &f.SpinEdit13, &f.SpinEdit14, &f.SpinEdit15,
                    &f.SpinEdit16, &f.SpinEdit17, &f.SpinEdit18, &f.SpinEdit19};
}

template <class Form>
auto displayEdits(Form& f) {
  return std::array{&f.Edit9, &f.Edit16, &f.Edit17, &f.Edit18, &f.Edit19};
}

// In the order of kCheckBoxNumbers.
template <class Form>
auto checkBoxes(Form& f) {
  return std::array{
      &f.CheckBox1,  &f.CheckBox2,  &f.CheckBox3,  &f.CheckBox4,  &f.CheckBox5,  &f.CheckBox6,
      &f.CheckBox7,  &f.CheckBox8,  &f.CheckBox9,  &f.CheckBox10, &f.CheckBox11, &f.CheckBox12,
      &f.CheckBox13, &f.CheckBox14, &f.CheckBox15, &f.CheckBox16, &f.CheckBox17, &f.CheckBox18,
      &f.CheckBox19, &f.CheckBox20, &f.CheckBox21, &f.CheckBox25, &f.CheckBox26, &f.CheckBox27,
      &f.CheckBox28, &f.CheckBox33, &f.CheckBox34, &f.CheckBox35, &f.CheckBox36, &f.CheckBox37,
      &f.CheckBox38, &f.CheckBox39, &f.CheckBox40, &f.CheckBox41, &f.CheckBox42, &f.CheckBox43,
      &f.CheckBox44, &f.CheckBox45, &f.CheckBox46, &f.CheckBox47, &f.CheckBox48, &f.CheckBox50};
}

static_assert(std::tuple_size_v<decltype(upDowns(std::declval<TForm1&>()))> == kUpDownCount);
static_assert(std::tuple_size_v<decltype(trackBars(std::declval<TForm1&>()))> == kTrackBarCount);
static_assert(std::tuple_size_v<decltype(spinEdits(std::declval<TForm1&>()))> == kSpinEditCount);
static_assert(std::tuple_size_v<decltype(displayEdits(std::declval<TForm1&>()))> ==
              kDisplayTextCount);
static_assert(std::tuple_size_v<decltype(checkBoxes(std::declval<TForm1&>()))> == kCheckFlagCount);

// The file keeps colours as the signed 32-bit values the toolkit hands out.
std::int32_t storedColor(Color color) {
  return static_cast<std::int32_t>(color.value);
}

Color restoredColor(std::int32_t stored) {
  return Color(static_cast<std::uint32_t>(stored));
}

LineLook lookOf(const Edit& box) {
  return {storedColor(box.color), storedColor(box.font.color), box.font.name,
          box.font.bold(),        box.font.italic(),           box.font.underline()};
}

// A stored look on its box: colours, family, then the style cleared and the stored styles
// added.
void applyLook(Edit& box, const LineLook& look) {
  box.color = restoredColor(look.boxColor);
  box.font.color = restoredColor(look.fontColor);
  setFontFamily(box.font, look.fontName);
  box.font.style = static_cast<std::uint8_t>(
      (look.bold ? fsBold : 0) | (look.italic ? fsItalic : 0) | (look.underline ? fsUnderline : 0));
}

// Every field from the texts up to the check boxes, each as its control takes it.
void restoreControls(TForm1& form, const DesignRecord& design) {
  for (int i = 0; i < kLineCount; ++i) {
    form.textLines[i].text.setText(design.texts[i]);
  }
  // A text set from the file is not a pick from the list; the edit boxes' fonts follow from
  // the looks below.
  for (int i = 0; i < kLineCount; ++i) {
    form.textLines[i].font.text = design.fontNames[i];
    form.textLines[i].font.itemIndex = -1;
  }
  for (int i = 0; i < kLineCount; ++i) {
    applyLook(form.textLines[i].text, design.looks[i]);
  }
  form.starIndex = design.starIndex;
  const StarGlyph& star = starTable[design.starIndex - 1];
  form.changestar(star.font, star.code);
  for (int i = 0; i < kUpDownCount; ++i) {
    upDowns(form)[i]->setPosition(design.upDownPositions[i]);
  }
  for (int i = 0; i < kTrackBarCount; ++i) {
    trackBars(form)[i]->setPosition(design.trackBarPositions[i]);
  }
  form.pickedColor =
      sliderColour(form.TrackBar2.position, form.TrackBar3.position, form.TrackBar4.position);
  form.Shape1.brushColor = form.pickedColor;
  form.inkColor = form.pickedColor;
  form.Shape2.bounds = markerBounds({design.shape2Left, design.shape2Top});
  form.outline.shapeKind = design.shapeKind;
  for (int i = 0; i < kSpinEditCount; ++i) {
    spinEdits(form)[i]->setValue(design.spinEditValues[i]);
  }
  for (int i = 0; i < kDisplayTextCount; ++i) {
    displayEdits(form)[i]->setText(design.displayTexts[i]);
  }
  for (int i = 0; i < kCheckFlagCount; ++i) {
    checkBoxes(form)[i]->setChecked(design.checkFlags[i]);
  }
}

// The centre picture, the outline and the frame picture, in that order. A picture that
// cannot be loaded has been reported by its loader; the rest of the design still applies.
void restorePicturesAndOutline(TForm1& form, const DesignRecord& design) {
  form.centrePicFile = design.centrePicFile;
  form.loadbmp(form.centrePicFile);
  form.releaseX = design.releaseX;
  form.releaseY = design.releaseY;
  OutlineModel& outline = form.outline;
  outline.vertCount = design.vertCount;
  outline.semiA = design.semiA;
  outline.semiB = design.semiB;
  for (int i = 1; i <= design.vertCount; ++i) {
    outline.vertX[i] = design.vertices[i - 1].x;
    outline.vertY[i] = design.vertices[i - 1].y;
  }
  form.CheckBox22.checked = design.checkBox22;  // it has no click handler
  // An outline whose samples do not all fit keeps those that do; drawing never fails.
  (void)form.outlineEditor.redrawOutline();
  // The design keeps the stored name even when it is empty or names no loadable picture,
  // where the loader leaves the name alone.
  form.framePicFile = design.framePicFile;
  form.loadbmp2(form.framePicFile);
}

// Vertices farther than this from the centre on either axis make the outline's 32-bit
// arithmetic wrap round: the seal would not follow its vertices, and the band drawn between
// samples scattered over the plane would cost without bound. The editor's lie within 385.
constexpr std::int32_t kMaxVertexCoordinate = 16383;

// Why a polygonal outline of the design cannot be drawn; nothing when it can. Round outlines
// and the other kinds rebuild nothing from the vertices they carry.
std::optional<std::string> outlineRefusal(const DesignRecord& design) {
  if (design.shapeKind < 1 || design.shapeKind > 3) {
    return std::nullopt;
  }
  for (const Point& vertex : design.vertices) {
    if (std::abs(std::int64_t{vertex.x}) > kMaxVertexCoordinate ||
        std::abs(std::int64_t{vertex.y}) > kMaxVertexCoordinate) {
      return cp1251(u8"Вершина контура (") + std::to_string(vertex.x) + "; " +
             std::to_string(vertex.y) + cp1251(u8") лежит дальше ") +
             std::to_string(kMaxVertexCoordinate) + cp1251(u8" точек от центра печати.");
    }
  }
  return std::nullopt;
}

}  // namespace

DesignRecord TForm1::designRecord() const {
  DesignRecord design;
  for (int i = 0; i < kLineCount; ++i) {
    design.texts[i] = textLines[i].text.text;
    design.fontNames[i] = textLines[i].font.text;
    design.looks[i] = lookOf(textLines[i].text);
  }
  design.starIndex = starIndex;
  for (int i = 0; i < kUpDownCount; ++i) {
    design.upDownPositions[i] = upDowns(*this)[i]->position;  // widened with its sign
  }
  for (int i = 0; i < kTrackBarCount; ++i) {
    design.trackBarPositions[i] = trackBars(*this)[i]->position;
  }
  design.shape2Left = Shape2.bounds.left;
  design.shape2Top = Shape2.bounds.top;
  design.shapeKind = outline.shapeKind;
  for (int i = 0; i < kSpinEditCount; ++i) {
    design.spinEditValues[i] = spinEdits(*this)[i]->value();
  }
  for (int i = 0; i < kDisplayTextCount; ++i) {
    design.displayTexts[i] = displayEdits(*this)[i]->text;
  }
  for (int i = 0; i < kCheckFlagCount; ++i) {
    design.checkFlags[i] = checkBoxes(*this)[i]->checked;
  }
  design.centrePicFile = centrePicFile;
  design.releaseX = releaseX;
  design.releaseY = releaseY;
  design.vertCount = outline.vertCount;
  design.semiA = outline.semiA;
  design.semiB = outline.semiB;
  // The model keeps its count within its tables; the writer refuses any other count.
  for (int i = 1; i <= outline.vertCount && i <= kMaxVertexCount; ++i) {
    design.vertices.push_back({outline.vertX[i], outline.vertY[i]});
  }
  design.checkBox22 = CheckBox22.checked;
  design.framePicFile = framePicFile;
  return design;
}

std::string TForm1::windowCaption(bool changed) const {
  if (designFile.empty() && !changed) {
    return caption;
  }
  const std::string name =
      designFile.empty() ? cp1251(u8"Без имени") : shownFileName(designFile.filename());
  return name + (changed ? "*" : "") + cp1251(u8" — ") + caption;
}

DesignRecord TForm1::sealDesignRecord() const {
  DesignRecord design = designRecord();
  const auto all = spinEdits(*this);
  for (const SpinEdit* unread : {&SpinEdit17, &SpinEdit18, &SpinEdit19}) {
    design.spinEditValues[static_cast<std::size_t>(std::find(all.begin(), all.end(), unread) -
                                                   all.begin())] = 0;
  }
  design.shape2Left = 0;
  design.shape2Top = 0;
  return design;
}

void TForm1::restoreDesign(const DesignRecord& design) {
  restoreControls(*this, design);
  restorePicturesAndOutline(*this, design);
}

void TForm1::bringBackDesign(const DesignRecord& design) {
  restoreDesign(design);
  // The check boxes' handlers, run after the looks, give a box that was never inverted plain
  // black and white; the design being brought back keeps the looks it had.
  for (int i = 0; i < kLineCount; ++i) {
    applyLook(textLines[i].text, design.looks[i]);
  }
  showShownPage();
}

bool TForm1::saveparams(const std::string& fileName) {
  const Result<void> saved = saveDesignFile(fileName, designRecord());
  if (!saved) {
    dialogs_.showMessage(
        failureMessage(whatFailed::saveDesign, shownFileName(fileName), saved.error()));
  } else {
    history.markSaved();
    designFile = fileName;
  }
  return saved.ok();
}

bool TForm1::loadparams(const std::string& fileName) {
  const Result<DesignRecord> design = loadDesignFile(fileName);
  if (!design) {
    dialogs_.showMessage(
        failureMessage(whatFailed::loadDesign, shownFileName(fileName), design.error()));
    return false;
  }
  if (const std::optional<std::string> refusal = outlineRefusal(design.value())) {
    dialogs_.showMessage(failureMessage(whatFailed::loadDesign, shownFileName(fileName), *refusal));
    return false;
  }
  designFile = fileName;
  restoreLoadedDesign(design.value(), fileName);
  return true;
}

std::optional<std::string> TForm1::designRefusal(const DesignRecord& design) {
  // A polygon, polyline or rectangle is laid through the design's vertices: without any there
  // is no outline for the texts to run along, and the seal would come out blank.
  if (design.shapeKind >= 1 && design.shapeKind <= 3 && design.vertices.empty()) {
    return cp1251(u8"Контур вида shapeKind ") + std::to_string(design.shapeKind) +
           cp1251(u8" строится по вершинам, а в макете нет ни одной.");
  }
  return outlineRefusal(design);
}

void TForm1::restoreLoadedDesign(const DesignRecord& design, const std::string& designFile) {
  {
    // Pictures the design names relatively are also looked for beside the design file.
    const PictureLookup::RestoringDesign restoring = pictureLookup.restoring(designFile);
    restoreDesign(design);
  }
  history.markSaved();
  showShownPage();
  if (sealPageShown) {
    Button6Click();
  }
}

void TForm1::Button15Click() {
  const std::optional<std::string> fileName = dialogs_.chooseFileToSave(
      cp1251(u8"Сохранение параметров"), designSaveFilter(), designExtension);
  if (fileName && !fileName->empty()) {
    saveparams(*fileName);
  }
}

void TForm1::Button14Click() {
  const std::optional<std::string> fileName = dialogs_.chooseFileToOpen(
      cp1251(u8"Загрузка параметров"), designLoadFilter(), designExtension);
  if (fileName && !fileName->empty()) {
    loadparams(*fileName);
  }
}

}  // namespace velmo
