// Where every control sits in the 632 x 453 client area. Both pages share the area right of
// the page buttons (x 86..628); the controls never shown lie right of the client area.
#include "app/main_window.h"

namespace velmo {

namespace {

void place(Control& control, int x, int y, int width, int height) {
  control.bounds = {x, y, x + width, y + height};
}

constexpr int outside = 640;  // left edge of the controls that never show

}  // namespace

void TForm1::layOutControls() {
  // Always visible: the title, the page buttons at the left edge, the design-file group below.
  place(LabelTitle, 144, 0, 488, 34);
  place(Button2, 4, 44, 76, 25);
  place(Button3, 4, 73, 76, 25);
  place(LabelParameters, 0, 376, 84, 22);
  place(Button14, 4, 400, 76, 24);
  place(Button15, 4, 426, 76, 24);

  // Settings page, top: the ring lines in two blocks of four rows under one row of column
  // titles; the star glyph and the text options at the right.
  place(LabelRingsClockwise, 86, 36, 320, 22);
  place(LabelFont, 250, 58, 60, 14);
  place(LabelSize, 362, 58, 38, 14);
  place(LabelBold, 403, 58, 28, 14);
  place(LabelItalic, 433, 58, 29, 14);
  place(LabelInvert, 464, 58, 40, 14);
  place(LabelUnderline, 506, 58, 34, 14);
  for (int ring = 1; ring <= 4; ++ring) {
    const TextLineControls& clockwise = clockwiseLine(ring);
    const TextLineControls& counterClockwise = counterClockwiseLine(ring);
    for (const auto& [line, y] : {std::pair{&clockwise, 72 + 21 * (ring - 1)},
                                  std::pair{&counterClockwise, 179 + 21 * (ring - 1)}}) {
      place(line->text, 86, y, 160, 20);
      place(line->font, 250, y, 108, 20);
      place(line->size, 362, y, 38, 20);
      place(line->bold, 409, y + 2, 16, 16);
      place(line->italic, 440, y + 2, 16, 16);
    }
    const int y = 72 + 21 * (ring - 1);
    place(ringOptions[ring - 1].inverted, 474, y + 2, 16, 16);
    place(ringOptions[ring - 1].underlined, 508, y + 2, 16, 16);
  }
  place(LabelRingsCounterClockwise, 86, 157, 340, 22);
  place(Button1, 470, 179, 64, 24);
  place(LabelStar, 544, 58, 60, 14);
  place(Edit9, 544, 72, 25, 25);
  place(UpDown1, 569, 72, 15, 25);
  place(CheckBox50, 544, 108, 16, 16);
  place(LabelUpsideDown, 562, 109, 70, 14);
  place(CheckBox22, 544, 128, 16, 16);
  place(Label45, 562, 129, 66, 14);
  place(CheckBox21, 544, 148, 16, 16);
  place(LabelBorder, 562, 149, 66, 14);

  // Settings page, bottom left: the outline mock-up, its tools and read-outs.
  place(LabelOutline, 86, 264, 260, 22);
  place(Image2, 86, 290, 154, 154);
  SpeedButton* tools[] = {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4,
                          &SpeedButton5};
  for (int i = 0; i < 5; ++i) {
    place(*tools[i], 244, 290 + 26 * i, 24, 24);
  }
  place(Label18, 272, 290, 90, 14);
  place(SpinEdit9, 272, 304, 44, 20);
  place(Label16, 272, 330, 138, 14);
  place(Label14, 272, 344, 138, 14);
  place(Label15, 272, 358, 138, 14);
  place(Label20, 272, 372, 138, 14);
  place(Label17, 244, 421, 166, 14);
  place(Label19, 244, 435, 166, 14);

  // Settings page, bottom right: the centre switch, then either the six centre lines or the
  // centre picture with its controls, in the same place.
  place(CheckBox45, 412, 268, 16, 16);
  place(LabelCentrePicture, 430, 262, 70, 14);
  place(LabelInCentre, 430, 276, 70, 14);
  place(LabelCentreLines1, 506, 262, 82, 14);
  place(LabelCentreLines2, 506, 276, 82, 14);
  for (int line = 1; line <= 6; ++line) {
    const TextLineControls& centre = centreLine(line);
    const int y = 294 + 22 * (line - 1);
    place(centre.text, 412, y, 72, 20);
    place(centre.font, 486, y, 62, 20);
    place(centre.size, 550, y, 38, 20);
    place(centre.bold, 592, y + 2, 16, 16);
    place(centre.italic, 610, y + 2, 16, 16);
  }
  place(Image3, 412, 294, 137, 137);
  place(Gauge1, 412, 434, 137, 14);
  place(Button4, 553, 294, 75, 22);
  place(LabelBrightness, 553, 318, 75, 14);
  place(TrackBar1, 553, 332, 75, 24);
  place(Button5, 553, 358, 75, 22);
  place(LabelPictureSize, 553, 382, 75, 14);
  place(LabelPictureX, 553, 400, 12, 14);
  place(Edit19, 566, 398, 36, 18);
  place(UpDown6, 602, 398, 13, 18);
  place(LabelPictureY, 553, 420, 12, 14);
  place(Edit18, 566, 418, 36, 18);
  place(UpDown5, 602, 418, 13, 18);
  place(UpDown7, 615, 398, 13, 38);

  // Seal page, left: the frame band, below it the ageing effects.
  place(LabelFrame, 86, 38, 50, 22);
  place(UpDown3, 138, 40, 15, 20);
  place(Image8, 86, 64, 60, 40);
  place(Button9, 154, 64, 80, 24);
  place(LabelFrameCount, 86, 112, 100, 14);
  place(SpinEdit16, 190, 110, 50, 20);
  place(CheckBox47, 86, 136, 16, 16);
  place(LabelConvexity, 104, 137, 70, 14);
  place(CheckBox48, 180, 136, 16, 16);
  place(LabelPerpendicular, 198, 137, 60, 14);
  place(LabelFrameThickness, 86, 160, 100, 14);
  place(Edit16, 190, 158, 60, 20);
  place(UpDown2, 250, 158, 15, 20);
  place(LabelTextIndent, 86, 184, 100, 14);
  place(Edit17, 190, 182, 60, 20);
  place(UpDown4, 250, 182, 15, 20);
  place(LabelCorrection, 86, 210, 120, 22);
  SpeedButton* arrows[3][3] = {{&SpeedButton15, &SpeedButton14, &SpeedButton13},
                               {&SpeedButton12, &SpeedButton11, &SpeedButton10},
                               {&SpeedButton9, &SpeedButton8, &SpeedButton7}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      place(*arrows[row][column], 86 + 18 * column, 236 + 18 * row, 17, 17);
    }
  }
  place(Button11, 148, 236, 72, 22);
  place(Button12, 148, 260, 72, 22);
  place(Button13, 148, 284, 72, 22);
  place(LabelTolerance, 228, 236, 66, 14);
  place(SpinEdit19, 228, 250, 48, 20);
  place(LabelLineCount, 228, 276, 70, 14);
  place(SpinEdit18, 228, 290, 56, 20);

  // Seal page, middle: the preview with its zoom button and scroll bars, the render and
  // export buttons, the progress gauge, and the printing group below.
  place(ScrollBar2, 300, 38, 200, 16);
  place(SpeedButton16, 502, 36, 18, 18);
  place(Image6, 300, 58, 200, 200);
  place(ScrollBar1, 502, 58, 16, 200);
  place(Button6, 300, 264, 96, 26);
  place(Button8, 404, 264, 96, 26);
  place(Gauge2, 300, 296, 113, 17);
  place(Panel1, 300, 330, 70, 99);
  place(Shape2, 40, 64, 14, 14);  // inside Panel1
  place(LabelDotsPerInch, 380, 330, 130, 14);
  place(SpinEdit17, 380, 346, 60, 20);
  place(Button10, 380, 372, 80, 24);
  place(CheckBox51, 464, 376, 16, 16);
  place(LabelSharpPrint, 482, 377, 40, 14);

  // Seal page, right: the ink sliders, sample and button.
  place(LabelRed, 534, 38, 20, 14);
  place(LabelGreen, 560, 38, 20, 14);
  place(LabelBlue, 586, 38, 20, 14);
  // Each slider's position shows in the row below it.
  place(TrackBar2, 528, 54, 24, 110);
  place(TrackBar3, 554, 54, 24, 110);
  place(TrackBar4, 580, 54, 24, 110);
  place(Shape1, 608, 108, 16, 16);
  place(Button7, 528, 184, 98, 24);

  // Never on screen.
  place(Image4, outside, 0, Image4.canvas.width(), Image4.canvas.height());
  place(Image5, outside, 0, 768, 768);
  place(Image7, outside, 0, Image7.canvas.width(), Image7.canvas.height());
  place(Image9, outside, 0, 768, 768);
  place(PaintBox2, outside, 0, 768, 768);
  place(SpeedButton6, outside, 0, 24, 24);
  place(SpeedButton17, outside + 30, 0, 18, 18);
  place(SpeedButton18, outside + 60, 0, 18, 18);
  place(CheckBox46, outside + 90, 0, 16, 16);
}

std::vector<Control*> TForm1::controls() {
  std::vector<Control*> all = {&LabelTitle, &Button2, &Button3};
  auto add = [&all](std::initializer_list<Control*> more) { all.insert(all.end(), more); };

  // Settings page, row by row.
  add({&LabelRingsClockwise, &LabelFont, &LabelSize, &LabelBold, &LabelItalic, &LabelInvert,
       &LabelUnderline});
  for (int ring = 1; ring <= 4; ++ring) {
    const TextLineControls& line = clockwiseLine(ring);
    add({&line.text, &line.font, &line.size, &line.bold, &line.italic,
         &ringOptions[ring - 1].inverted, &ringOptions[ring - 1].underlined});
  }
  add({&LabelStar, &Edit9, &UpDown1, &CheckBox50, &LabelUpsideDown, &CheckBox22, &Label45,
       &CheckBox21, &LabelBorder, &LabelRingsCounterClockwise});
  for (int ring = 1; ring <= 4; ++ring) {
    const TextLineControls& line = counterClockwiseLine(ring);
    add({&line.text, &line.font, &line.size, &line.bold, &line.italic});
  }
  add({&Button1,       &LabelOutline,      &Image2,
       &SpeedButton1,  &SpeedButton2,      &SpeedButton3,
       &SpeedButton4,  &SpeedButton5,      &Label18,
       &SpinEdit9,     &Label16,           &Label14,
       &Label15,       &Label20,           &Label17,
       &Label19,       &CheckBox45,        &LabelCentrePicture,
       &LabelInCentre, &LabelCentreLines1, &LabelCentreLines2});
  for (int number = 1; number <= 6; ++number) {
    const TextLineControls& line = centreLine(number);
    add({&line.text, &line.font, &line.size, &line.bold, &line.italic});
  }
  add({&Image3, &Gauge1, &Button4, &LabelBrightness, &TrackBar1, &Button5, &LabelPictureSize,
       &LabelPictureX, &Edit19, &UpDown6, &LabelPictureY, &Edit18, &UpDown5, &UpDown7});

  // Seal page: frame band, ageing effects, preview, printing, ink.
  add({&LabelFrame, &UpDown3, &Image8, &Button9, &LabelFrameCount, &SpinEdit16, &CheckBox47,
       &LabelConvexity, &CheckBox48, &LabelPerpendicular, &LabelFrameThickness, &Edit16, &UpDown2,
       &LabelTextIndent, &Edit17, &UpDown4});
  add({&LabelCorrection, &SpeedButton15, &SpeedButton14, &SpeedButton13, &SpeedButton12,
       &SpeedButton11, &SpeedButton10, &SpeedButton9, &SpeedButton8, &SpeedButton7, &Button11,
       &Button12, &Button13, &LabelTolerance, &SpinEdit19, &LabelLineCount, &SpinEdit18});
  add({&SpeedButton16, &ScrollBar2, &Image6, &ScrollBar1, &Button6, &Button8, &Gauge2, &Panel1,
       &Shape2, &LabelDotsPerInch, &SpinEdit17, &Button10, &CheckBox51, &LabelSharpPrint});
  add({&LabelRed, &LabelGreen, &LabelBlue, &TrackBar2, &TrackBar3, &TrackBar4, &Shape1, &Button7});

  add({&LabelParameters, &Button14, &Button15});
  add({&Image4, &Image5, &Image7, &Image9, &PaintBox2, &SpeedButton6, &SpeedButton17,
       &SpeedButton18, &CheckBox46});
  return all;
}

}  // namespace velmo
