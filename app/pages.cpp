// The window's two pages, the centre area's two groups and the preview's zoom. A page is only
// a set of visible controls; switching never changes a design value.
#include <initializer_list>

#include <memory>

#include "app/main_window.h"
#include "app/settings_from_form.h"
#include "render/preview.h"
#include "render/seal_drawing.h"

namespace velmo {

namespace {

void setVisible(std::initializer_list<Control*> group, bool visible) {
  for (Control* control : group) {
    control->visible = visible;
  }
}

}  // namespace

// Shows or hides the whole design page. Showing is conditional where controls depend on the
// design's state, but hiding covers both alternatives, so nothing of this page stays behind on the
// other one.
void TForm1::hide1(bool show) {
  setVisible({&LabelRingsClockwise, &LabelFont, &LabelSize, &LabelBold, &LabelItalic,
              &LabelRingsCounterClockwise, &LabelInvert, &LabelUnderline, &Button1, &LabelStar,
              &Edit9, &UpDown1},
             show);
  for (int ring = 1; ring <= 4; ++ring) {
    for (const TextLineControls* line : {&clockwiseLine(ring), &counterClockwiseLine(ring)}) {
      setVisible({&line->text, &line->font, &line->size, &line->bold, &line->italic}, show);
    }
    setVisible({&ringOptions[ring - 1].inverted, &ringOptions[ring - 1].underlined}, show);
  }
  if (show) {
    hidebmp(!CheckBox45.checked);
  } else {
    // hidebmp cannot do the hiding, because it always shows one of the two centre groups and
    // CheckBox21. Lines and picture controls are therefore both switched off here.
    for (int line = 1; line <= 6; ++line) {
      const TextLineControls& centre = centreLine(line);
      setVisible({&centre.text, &centre.font, &centre.size, &centre.bold, &centre.italic}, false);
    }
    setVisible({&LabelCentreLines1, &LabelCentreLines2, &Image3, &Button4, &TrackBar1,
                &LabelBrightness, &CheckBox46, &Button5},
               false);
  }
  setVisible({&Image2, &SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton5,
              &LabelOutline, &Label14, &Label15, &Label16, &Label17, &Label19, &Label20,
              &CheckBox45, &LabelCentrePicture, &LabelInCentre},
             show);
  // The side count goes with tool 1 alone; under another tool its controls are left as they are,
  // even when the page is hidden.
  if (editTool == 1) {
    setVisible({&SpinEdit9, &Label18}, show);
  }
  setVisible({&CheckBox50, &LabelUpsideDown, &CheckBox21, &LabelBorder}, show);
  // When the page is shown with CheckBox45 clear, this is skipped, so the controls hidebmp has
  // just hidden stay hidden.
  if (!show || CheckBox45.checked) {
    setVisible({&UpDown5, &UpDown6, &UpDown7, &Edit18, &Edit19, &LabelPictureSize, &LabelPictureX,
                &LabelPictureY},
               show);
  }
  // For a round outline these two are not shown, but they are still hidden with the page, whatever
  // the outline is now.
  if (!show || !outline.isRound) {
    setVisible({&CheckBox22, &Label45}, show);
  }
  LabelCentrePicture.visible = show;
}

// Swaps the centre area between its six text lines and the picture controls, exactly one group
// being visible afterwards. Button5 needs CheckBox46 checked as well as the picture group.
void TForm1::hidebmp(bool showLines) {
  for (int line = 1; line <= 6; ++line) {
    const TextLineControls& centre = centreLine(line);
    setVisible({&centre.text, &centre.font, &centre.size, &centre.bold, &centre.italic}, showLines);
  }
  setVisible({&LabelCentreLines1, &LabelCentreLines2}, showLines);
  setVisible({&Image3, &Button4, &TrackBar1, &LabelBrightness, &UpDown5, &UpDown6, &UpDown7,
              &Edit18, &Edit19, &LabelPictureSize, &LabelPictureX, &LabelPictureY, &CheckBox46},
             !showLines);
  Button5.visible = CheckBox46.checked && !showLines;
  setVisible({&CheckBox21, &LabelBorder}, true);
}

// Shows or hides the seal page. The scroll bars are kept out of the long list because their
// visibility also depends on the zoom.
void TForm1::hide2(bool show) {
  setVisible({&UpDown3,         &LabelFrame,       &Image8,
              &Button9,         &LabelFrameCount,  &SpinEdit16,
              &CheckBox47,      &LabelConvexity,   &LabelFrameThickness,
              &Edit16,          &UpDown2,          &LabelTextIndent,
              &Edit17,          &UpDown4,          &Button6,
              &Button8,         &Button7,          &LabelRed,
              &LabelGreen,      &LabelBlue,        &TrackBar2,
              &TrackBar3,       &TrackBar4,        &Shape1,
              &Image6,          &SpeedButton16,    &Panel1,
              &Shape2,          &LabelDotsPerInch, &SpinEdit17,
              &Button10,        &CheckBox51,       &LabelSharpPrint,
              &LabelCorrection, &Button11,         &SpeedButton7,
              &SpeedButton8,    &SpeedButton9,     &SpeedButton10,
              &SpeedButton11,   &SpeedButton12,    &SpeedButton13,
              &SpeedButton14,   &SpeedButton15,    &Button12,
              &Button13,        &LabelTolerance,   &SpinEdit19,
              &LabelLineCount,  &SpinEdit18},
             show);
  if (!show || !outline.isRound) {
    setVisible({&CheckBox48, &LabelPerpendicular}, show);
  }
  if (show) {
    showscrolls();
  } else {
    setVisible({&ScrollBar1, &ScrollBar2}, false);
  }
}

void TForm1::showscrolls() {
  setVisible({&ScrollBar1, &ScrollBar2}, zoomed);
}

// The flag is set along with the switch so that showShownPage can later restore the same page.
void TForm1::Button3Click() {
  sealPageShown = true;
  hide1(false);
  hide2(true);
}

void TForm1::Button2Click() {
  sealPageShown = false;
  hide2(false);
  hide1(true);
}

// Applies the current page's visibility again without changing which page is current, so that
// conditions such as the outline's roundness or the centre choice take effect.
void TForm1::showShownPage() {
  if (sealPageShown) {
    hide1(false);
    hide2(true);
  } else {
    hide2(false);
    hide1(true);
  }
}

void TForm1::CheckBox45Click() {
  hidebmp(!CheckBox45.checked);
}

// The flag flips first because the preview, the glyph and the scroll bars all read its new value.
// The button borrows its picture from SpeedButton17 when zoomed and from SpeedButton18 otherwise.
void TForm1::SpeedButton16Click() {
  zoomed = !zoomed;
  showpreview();
  SpeedButton16.glyph = zoomed ? SpeedButton17.glyph : SpeedButton18.glyph;
  showscrolls();
}

void TForm1::ScrollBar1Change() {
  showpreview();
}

void TForm1::ScrollBar2Change() {
  showpreview();
}

// ScrollBar2 gives the horizontal offset and ScrollBar1 the vertical one; swapping them would
// scroll the wrong way.
PreviewWindow TForm1::previewWindow() const {
  return {.zoomed = zoomed, .left = ScrollBar2.position, .top = ScrollBar1.position};
}

// The qualified name is needed, as a plain showpreview would find this member and not the function
// that takes canvases. Zooming and scrolling come through here without drawing the seal again.
void TForm1::showpreview() {
  velmo::showpreview(Image6.canvas, Image5.canvas, previewWindow());
}

void TForm1::Button6Click() {
  // The seal to come, kept as a value before the pass changes the outline's scratch entries.
  // The outline copy is made afresh only while an earlier record still holds the last one.
  sealRecord.outline.reset();
  // The reset above has dropped the record's own share. If only outlineCopy_ is left, the count is
  // 1 and the snapshot is reused; with one more holder it is 2, and overwriting the snapshot would
  // change that holder's outline.
  if (!outlineCopy_ || outlineCopy_.use_count() > 1) {
    outlineCopy_ = std::make_shared<OutlineSnapshot>();
  }
  outlineCopy_->model.copyModelFrom(outline);
  // The settings are read from the controls once, and drawSeal gets them from the record, so the
  // record and the drawing agree.
  sealRecord = {
      .drawn = true, .settings = sealSettingsOf(*this), .outline = outlineCopy_, .effects = {}};
  // The record drawn as every finer output draws it, on the window's own surfaces.
  pickedColor = drawSeal(outline, sealRecord.settings,
                         {Image5.canvas, Image9.canvas, PaintBox2.font, ringState}, Gauge2);
  // The preview has to follow drawSeal, which fills the Image5 canvas that it is given.
  showpreview();
  history.markRendered();
}

}  // namespace velmo
