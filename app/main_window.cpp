/*
 * Builds the main window as a set of control models and connects them to the form's own methods.
 * The constructor first fills two tables of references to the controls, then runs the building
 * steps in a fixed order: defaults, layout, button pictures, handlers and last FormCreate. The
 * tables let loops treat the text lines and rings alike, both when defaults are written and when
 * handlers are bound. Later, events come in through the bound handlers, and pressSpeedButton
 * settles a button group before it calls one. The random helpers at the end turn raw generator
 * draws into bounded numbers.
 */
#include "app/main_window.h"

#include <cstdint>
#include <initializer_list>

#include "platform/cp1251.h"

namespace velmo {

namespace {

// Side in pixels of Image5 and Image9. The glyph painter composes on one and combines with the
// other, so both take their size from here.
constexpr int workingSize = 768;

// Labels: green Times New Roman on the black window, 11-pixel text and 19-pixel group titles
// (8 and 14 points); the title 29 pixels (22 points). Edit boxes: 11-pixel Arial, no style.
Font labelFont() {
  // Sizes are in points; the pixel heights above follow points * 96 / 72, so 8 points give 10.67,
  // rounded to 11.
  return {"Times New Roman", 8, 0, clGreen};
}
Font groupTitleFont() {
  return {"Times New Roman", 14, 0, clGreen};
}
Font titleFont() {
  // Styles are bits of one byte, so bold and italic combine with OR.
  return {"Times New Roman", 22, static_cast<std::uint8_t>(fsBold | fsItalic), clRed};
}
Font editFont() {
  return {"Arial", 8, 0, clWindowText};
}

// The start value is stored as decimal text. Nothing here compares it with the limits, so the
// caller must pass a value between minValue and maxValue.
void setRange(SpinEdit& box, int minValue, int maxValue, int value) {
  box.minValue = minValue;
  box.maxValue = maxValue;
  box.text = std::to_string(value);
}

// The limits and position are narrowed to 16 bits, so they must lie in -32768..32767. The largest
// passed in this form is 200; a number beyond the range would not survive the cast.
void setRange(UpDown& updown, int minValue, int maxValue, int position) {
  updown.minValue = static_cast<std::int16_t>(minValue);
  updown.maxValue = static_cast<std::int16_t>(maxValue);
  updown.position = static_cast<std::int16_t>(position);
}

void setRange(TrackBar& bar, int minValue, int maxValue, int position) {
  bar.minValue = minValue;
  bar.maxValue = maxValue;
  bar.position = position;
}

// The background is set to black along with the font, matching the form's own colour. Leaving out
// the font gives the small green label style.
void setLabel(Label& label, std::string caption, const Font& font = labelFont()) {
  label.caption = std::move(caption);
  label.font = font;
  label.color = clBlack;
}

void setButton(Button& button, std::string caption, std::string hint = {}) {
  button.caption = std::move(caption);
  button.hint = std::move(hint);
}

}  // namespace

TForm1::TForm1(const FontEngine& fonts, UserDialogs& dialogs, std::string firstArgument)
    : textLines{{
          {Edit1, FontName1, SpinEdit1, CheckBox1, CheckBox2},
          {Edit2, Fontname2, SpinEdit2, CheckBox3, CheckBox4},
          {Edit3, Fontname3, SpinEdit3, CheckBox5, CheckBox6},
          {Edit4, Fontname4, SpinEdit4, CheckBox7, CheckBox8},
          {Edit5, Fontname5, SpinEdit5, CheckBox9, CheckBox10},
          {Edit6, Fontname6, SpinEdit6, CheckBox11, CheckBox12},
          {Edit7, Fontname7, SpinEdit7, CheckBox13, CheckBox14},
          {Edit8, Fontname8, SpinEdit8, CheckBox15, CheckBox16},
          {Edit10, Fontname10, SpinEdit10, CheckBox33, CheckBox39},
          {Edit11, Fontname11, SpinEdit11, CheckBox34, CheckBox40},
          {Edit12, Fontname12, SpinEdit12, CheckBox35, CheckBox41},
          {Edit13, Fontname13, SpinEdit13, CheckBox36, CheckBox42},
          {Edit14, Fontname14, SpinEdit14, CheckBox37, CheckBox43},
          {Edit15, Fontname15, SpinEdit15, CheckBox38, CheckBox44},
      }},
      ringOptions{{
          {CheckBox17, CheckBox25, Edit1, Edit5},
          {CheckBox18, CheckBox26, Edit2, Edit6},
          {CheckBox19, CheckBox27, Edit3, Edit7},
          {CheckBox20, CheckBox28, Edit4, Edit8},
      }},
      fonts_(fonts),
      dialogs_(dialogs),
      firstArgument_(std::move(firstArgument)) {
  buildControls();
  layOutControls();
  drawButtonPictures();
  // Binding follows the defaults, so the values written by buildControls cannot set off a handler
  // on a half-built form. FormCreate then runs with the handlers in place.
  bindHandlers();
  FormCreate();
}

// The window as designed: every control's caption, hint, range, default and look. FormCreate
// then brings the design into its start state.
void TForm1::buildControls() {
  caption = "Velmo 0.62";
  setLabel(LabelTitle, "Velmo 0.62 for Windows 95/98/2000/NT", titleFont());
  // Cyrillic literals are UTF-8 in the source and must pass through cp1251, because the form's
  // texts are Windows-1251 bytes. Pure ASCII captions have the same bytes in both encodings and
  // are assigned directly.
  setButton(Button2, cp1251(u8"Установки"), cp1251(u8"Установки параметров печати"));
  setButton(Button3, cp1251(u8"Печать"), cp1251(u8"Создание и редактирование печати"));
  // The design-file group sits in the narrow left column, where the 19-pixel title would be
  // cut: its title is 16 pixels (12 points).
  Font parametersFont = groupTitleFont();
  parametersFont.size = 12;
  setLabel(LabelParameters, cp1251(u8"Параметры"), parametersFont);
  setButton(Button14, cp1251(u8"Загрузить"), cp1251(u8"Загрузка параметров"));
  setButton(Button15, cp1251(u8"Сохранить"), cp1251(u8"Сохранение параметров"));

  // Text lines.
  setLabel(LabelRingsClockwise, cp1251(u8"Строки печати по час. стрелки:"), groupTitleFont());
  setLabel(LabelRingsCounterClockwise, cp1251(u8"Строки печати против час. стрелки:"),
           groupTitleFont());
  setLabel(LabelFont, cp1251(u8"Шрифт:"));
  setLabel(LabelSize, cp1251(u8"Размер:"));
  setLabel(LabelBold, "Bold:");
  setLabel(LabelItalic, "Italic:");
  setLabel(LabelInvert, cp1251(u8"Инверт.:"));
  setLabel(LabelUnderline, "U-line:");
  setLabel(LabelCentreLines1, cp1251(u8"Строки для"));
  setLabel(LabelCentreLines2, cp1251(u8"центра печати"));
  // Both lines of a ring share the same words but differ in padding: ring 2 puts asterisks around
  // them in Edit2 and just spaces in Edit6.
  for (int ring = 1; ring <= 4; ++ring) {
    const std::string words = cp1251(u8"Строка ") + std::to_string(ring);
    clockwiseLine(ring).text.text = "*  " + words + "  *";
    counterClockwiseLine(ring).text.text = "  " + words + "  ";
  }
  for (int line = 1; line <= 6; ++line) {
    centreLine(line).text.text = cp1251(u8"Строка ") + std::to_string(line);
    // The centre lines have no column titles of their own in the form's small corner.
    centreLine(line).bold.hint = cp1251(u8"Жирный шрифт строки центра ") + std::to_string(line);
    centreLine(line).italic.hint = cp1251(u8"Курсив строки центра ") + std::to_string(line);
  }
  for (const TextLineControls& line : textLines) {
    line.text.font = editFont();
    line.font.text = "Arial";
    setRange(line.size, 0, 100, 30);
  }
  // Must follow the loop above, which gives all fourteen lines a minimum of 0. The clockwise lines
  // are raised to 1, while the counter-clockwise and centre lines keep 0.
  for (int ring = 1; ring <= 4; ++ring) {
    clockwiseLine(ring).size.minValue = 1;
  }
  // Has to come after the loop over textLines, which replaces the whole font, colour included.
  Edit1.font.color = clBlack;
  setButton(Button1, cp1251(u8"Отчистка"), cp1251(u8"Отчищает тексты строк"));

  // Star glyph and text options.
  setLabel(LabelStar, cp1251(u8"\"Звезда\":"));
  Edit9.font = editFont();
  Edit9.font.size = 12;  // 16 pixels
  Edit9.readOnly = true;
  // This position is not the star number, which is kept in starIndex (1..17). The click handler is
  // told which of the two buttons was pressed.
  setRange(UpDown1, 0, 100, 0);
  UpDown1.hint = cp1251(u8"Переключение \"звёздочек\"");
  CheckBox50.checked = true;
  setLabel(LabelUpsideDown, cp1251(u8"Перевёрнутая"));
  // "В углах" makes sense only for outlines with corners; the start outline is a circle.
  CheckBox22.visible = false;
  setLabel(Label45, cp1251(u8"В углах"));
  Label45.visible = false;
  CheckBox21.checked = true;
  setLabel(LabelBorder, cp1251(u8"Обвод"));

  // Outline editor.
  setLabel(LabelOutline, cp1251(u8"Настройка формы печати:"), groupTitleFont());
  // Assignment replaces the canvas's contents but not the member object itself, so references
  // taken to Image2.canvas when outline and outlineEditor were constructed still refer to this
  // canvas.
  Image2.canvas = Canvas(154, 154, &fonts_);
  Image2.hint = cp1251(u8"Макет формы печати");
  const std::initializer_list<std::pair<SpeedButton*, const char8_t*>> tools = {
      {&SpeedButton1, u8"Ломанная линия(для истинных извращенцев)"},
      {&SpeedButton2, u8"Правильный многоугольник"},
      {&SpeedButton3, u8"Эллипс"},
      {&SpeedButton4, u8"Окружность"},
      {&SpeedButton5, u8"Прямоугольник"},
      {&SpeedButton6, u8""},
  };
  for (const auto& [button, hint] : tools) {
    // A shared non-zero group makes the tools exclusive in pressSpeedButton. The arrow buttons use
    // group 2, so choosing a direction leaves the chosen tool alone.
    button->groupIndex = 1;
    button->hint = cp1251(hint);
  }
  SpeedButton6.down = true;
  SpeedButton6.visible = false;
  setLabel(Label18, cp1251(u8"Кол-во сторон"));
  Label18.visible = false;
  // A polygon needs at least three sides, so 3 is both the minimum and the start value.
  setRange(SpinEdit9, 3, 99, 3);
  SpinEdit9.editorEnabled = false;
  SpinEdit9.visible = false;
  // These labels start empty because outlineEditor is given their captions and writes the pointer
  // read-out and tool hints into them.
  for (Label* readOut : {&Label16, &Label14, &Label15, &Label20, &Label17, &Label19}) {
    setLabel(*readOut, {});
  }

  // Centre.
  CheckBox45.checked = true;
  setLabel(LabelCentrePicture, cp1251(u8"Картинка"));
  setLabel(LabelInCentre, cp1251(u8"в центре"));
  Image3.canvas = Canvas(137, 137, &fonts_);
  Image3.hint = cp1251(u8"Картинка для центра печати");
  Gauge1.visible = false;
  setButton(Button4, cp1251(u8"Загрузить"));
  setLabel(LabelBrightness, cp1251(u8"Яркость"));
  setRange(TrackBar1, -384, 383, 0);
  TrackBar1.hint = cp1251(u8"Изменение яркости картинки");
  setButton(Button5, "Ok", cp1251(u8"Установить яркость"));
  CheckBox46.checked = true;
  setLabel(LabelPictureSize, cp1251(u8"Размер:"));
  setLabel(LabelPictureX, "X:");
  setLabel(LabelPictureY, "Y:");
  // The positions are percentages and must agree with the "90%" written by hand into Edit18 and
  // Edit19 below.
  setRange(UpDown6, 0, 200, 90);
  setRange(UpDown5, 0, 200, 90);
  setRange(UpDown7, 0, 100, 0);

  // Frame band.
  setLabel(LabelFrame, cp1251(u8"Рамка"), groupTitleFont());
  // Position 1 corresponds to the initial framePicFile, r1.bmp; change the two together.
  setRange(UpDown3, 1, 4, 1);
  UpDown3.hint = cp1251(u8"Переключение рамок");
  Image8.canvas = Canvas(60, 40, &fonts_);
  setButton(Button9, cp1251(u8"Загрузить"), cp1251(u8"Загрузить рамку"));
  setLabel(LabelFrameCount, cp1251(u8"Кол-во картинок:"));
  setRange(SpinEdit16, 1, 100, 40);
  setLabel(LabelConvexity, cp1251(u8"Выпуклость"));
  CheckBox48.visible = false;  // shown only for outlines with corners
  setLabel(LabelPerpendicular, cp1251(u8"Перпенд."));
  LabelPerpendicular.visible = false;
  setLabel(LabelFrameThickness, cp1251(u8"Толщина рамки:"));
  setRange(UpDown2, 1, 50, 10);
  // Setting a position does not write its read-out, so the two are kept equal by hand. One step is
  // a tenth of a millimetre: position 10 reads as 1 mm here, and position 5 of UpDown4 as 0.5 mm.
  Edit16.text = cp1251(u8"1 мм");
  setLabel(LabelTextIndent, cp1251(u8"Отступ текстов:"));
  setRange(UpDown4, 0, 100, 5);
  Edit17.text = cp1251(u8"0,5 мм");
  Edit18.text = "90%";
  Edit19.text = "90%";
  for (Edit* display : {&Edit16, &Edit17, &Edit18, &Edit19}) {
    display->font = editFont();
    display->readOnly = true;
  }

  // Ageing effects.
  setLabel(LabelCorrection, cp1251(u8"Коррекция"), groupTitleFont());
  for (SpeedButton* arrow :
       {&SpeedButton7, &SpeedButton8, &SpeedButton9, &SpeedButton10, &SpeedButton11, &SpeedButton12,
        &SpeedButton13, &SpeedButton14, &SpeedButton15}) {
    arrow->groupIndex = 2;
  }
  // SpeedButton11 is the middle of the three-by-three grid, which agrees with smearDX and smearDY
  // both starting at 0.
  SpeedButton11.down = true;
  setButton(Button11, cp1251(u8"Авто"), cp1251(u8"Автоматическая коррекция"));
  setButton(Button12, cp1251(u8"Размазать"), cp1251(u8"Размазать печать"));
  setButton(Button13, cp1251(u8"Неточность"), cp1251(u8"Придать неточность печати"));
  setLabel(LabelTolerance, cp1251(u8"Допуск:"));
  setRange(SpinEdit19, 1, 9, 3);
  setLabel(LabelLineCount, cp1251(u8"Кол-во линий:"));
  setRange(SpinEdit18, 1, 5000, 2000);

  // Printing.
  Panel1.caption = cp1251(u8"лист A4");
  Panel1.hint = cp1251(u8"Расположение печати на листе");
  Panel1.color = clWhite;
  Shape2.parent = &Panel1;
  Shape2.brushColor = clBlue;
  setLabel(LabelDotsPerInch, cp1251(u8"Кол-во точек на дюйм:"));
  setRange(SpinEdit17, 1, 2880, 360);
  setButton(Button10, cp1251(u8"Печатать"), cp1251(u8"Вывод печати на принтер"));
  setLabel(LabelSharpPrint, cp1251(u8"Чётко"));
  CheckBox51.hint = cp1251(u8"Печатать каждую точку принтера из печати, нарисованной мельче");
  LabelSharpPrint.hint = CheckBox51.hint;

  // Preview, render and export.
  for (ScrollBar* bar : {&ScrollBar1, &ScrollBar2}) {
    bar->minValue = 0;
    bar->maxValue = 567;  // the 200-pixel window never reaches the canvas's last column and row
    // Centres the window on the working canvas: (768 - 200) / 2 = 284, so it spans pixels
    // 284..483. At the maximum, 567, it spans 567..766.
    bar->position = 284;
    bar->smallChange = 25;
    bar->largeChange = 50;
  }
  ScrollBar1.vertical = true;
  SpeedButton16.hint = cp1251(u8"Увеличить/уменьшить вид");
  Image6.canvas = Canvas(200, 200, &fonts_);
  setButton(Button6, cp1251(u8"Создать!"), cp1251(u8"Создание печати"));
  setButton(Button8, cp1251(u8"Сохранить"), cp1251(u8"Сохранить печать"));
  Gauge2.visible = false;

  // Ink.
  setLabel(LabelRed, "R");
  setLabel(LabelGreen, "G");
  setLabel(LabelBlue, "B");
  // The std::pair elements deduce to the same type although the hints differ in length, because
  // each literal decays to a pointer. The braced list needs that common type.
  for (const auto& [bar, hint] : {std::pair{&TrackBar2, u8"Красная составляющая туши, 0..255"},
                                  std::pair{&TrackBar3, u8"Зелёная составляющая туши, 0..255"},
                                  std::pair{&TrackBar4, u8"Синяя составляющая туши, 0..255"}}) {
    setRange(*bar, 0, 255, 0);
    bar->vertical = true;
    bar->hint = cp1251(hint);
  }
  // Overrides the 0 set in the loop so that the sliders agree with the initial inkColor,
  // 0x00FF0000, where blue is the third byte from the bottom.
  TrackBar4.position = 255;
  Shape1.penColor = clWhite;
  setButton(Button7, cp1251(u8"Тушь"), cp1251(u8"Установить цвет"));

  // Surfaces never on screen.
  Image5.canvas = Canvas(workingSize, workingSize, &fonts_);
  Image9.canvas = Canvas(workingSize, workingSize, &fonts_);
  // The built-in frame picture: a band of 7 black, 9 white and 4 black pixels.
  Image7.canvas = Canvas(1, 20, &fonts_);
  // Rows 0..6 and 16..19 become black and rows 7..15 white. One column is enough because the band
  // does not vary across its width.
  for (int y = 0; y < 20; ++y) {
    Image7.canvas.setPixel(0, y, (y < 7 || y >= 16) ? clBlack : clWhite);
  }
  // Image4 gets a font engine but no size here, since a loaded picture brings its own through
  // takePicture.
  Image4.canvas.setFontEngine(&fonts_);
  // The element type is spelled out because the list mixes pointers to Image, PaintBox and
  // SpeedButton, from which no common type could be deduced.
  for (Control* hidden : std::initializer_list<Control*>{
           &Image4, &Image5, &Image7, &Image9, &PaintBox2, &SpeedButton17, &SpeedButton18}) {
    hidden->visible = false;
  }
}

// The handlers capture this, which stays valid because the form can be neither copied nor moved.
// They must not be called after the form is destroyed.
void TForm1::bindHandlers() {
  Button1.onClick = [this] { Button1Click(); };
  Button2.onClick = [this] { Button2Click(); };
  Button3.onClick = [this] { Button3Click(); };
  Button6.onClick = [this] { Button6Click(); };
  Button14.onClick = [this] { Button14Click(); };
  Button15.onClick = [this] { Button15Click(); };
  CheckBox45.onClick = [this] { CheckBox45Click(); };
  SpeedButton16.onClick = [this] { SpeedButton16Click(); };
  ScrollBar1.onChange = [this] { ScrollBar1Change(); };
  ScrollBar2.onChange = [this] { ScrollBar2Change(); };
  UpDown1.onClick = [this](UpDownButton button) { UpDown1Click(button); };
  // Outline editor.
  SpeedButton1.onClick = [this] { SpeedButton1Click(); };
  SpeedButton2.onClick = [this] { SpeedButton2Click(); };
  SpeedButton3.onClick = [this] { SpeedButton3Click(); };
  SpeedButton4.onClick = [this] { SpeedButton4Click(); };
  SpeedButton5.onClick = [this] { SpeedButton5Click(); };
  Image2.onMouseMove = [this](int x, int y) { Image2MouseMove(x, y); };
  Image2.onMouseUp = [this](MouseButton button, int x, int y) { Image2MouseUp(button, x, y); };
  SpinEdit9.onChange = [this] { SpinEdit9Change(); };
  for (const TextLineControls& line : textLines) {
    // line refers to an element of the member array, so capturing it by reference reaches that
    // element and remains valid after the loop. Iterating by value would leave the handlers with
    // dangling references.
    line.font.onChange = [this, &line] { lineFontChange(line); };
    line.bold.onClick = [this, &line] { lineStyleClick(line.bold, line.text, fsBold); };
    line.italic.onClick = [this, &line] { lineStyleClick(line.italic, line.text, fsItalic); };
  }
  for (const RingOptionControls& ring : ringOptions) {
    ring.inverted.onClick = [this, &ring] { ringInvertClick(ring); };
    ring.underlined.onClick = [this, &ring] { ringUnderlineClick(ring); };
  }
  // Pictures and their settings.
  Button4.onClick = [this] { Button4Click(); };
  Button5.onClick = [this] { Button5Click(); };
  Button9.onClick = [this] { Button9Click(); };
  // Here the pressed button is dropped because these handlers take no argument; UpDown1 and
  // UpDown7 pass it on.
  UpDown2.onClick = [this](UpDownButton) { UpDown2Click(); };
  UpDown3.onClick = [this](UpDownButton) { UpDown3Click(); };
  UpDown4.onClick = [this](UpDownButton) { UpDown4Click(); };
  UpDown5.onClick = [this](UpDownButton) { UpDown5Click(); };
  UpDown6.onClick = [this](UpDownButton) { UpDown6Click(); };
  UpDown7.onClick = [this](UpDownButton button) { UpDown7Click(button); };
  // Seal page: ink, ageing effects, export and printing.
  TrackBar2.onChange = [this] { TrackBar2Change(); };
  TrackBar3.onChange = [this] { TrackBar3Change(); };
  TrackBar4.onChange = [this] { TrackBar4Change(); };
  Button7.onClick = [this] { Button7Click(); };
  Button8.onClick = [this] { Button8Click(); };
  Button10.onClick = [this] { Button10Click(); };
  Button11.onClick = [this] { Button11Click(); };
  Button12.onClick = [this] { Button12Click(); };
  Button13.onClick = [this] { Button13Click(); };
  Panel1.onMouseUp = [this](MouseButton button, int x, int y) { Panel1MouseUp(button, x, y); };
  // The nine direction buttons receive their clicks in this call, which is why they are not bound
  // above.
  setUpArrowButtons();
}

// The group is updated before the handler runs, so the handler already sees the new down states.
// Pressing SpeedButton4, for instance, raises SpeedButton6 and then starts the circle tool. A
// button already down stays down and its handler runs again. With group 0, down is left unchanged
// and just the handler is called.
void TForm1::pressSpeedButton(SpeedButton& button) {
  if (button.groupIndex != 0) {
    for (Control* control : controls()) {
      if (control->kind == ControlKind::SpeedButton) {
        // The kind check above is what makes this downcast valid, since controls() returns
        // controls of many types.
        auto& other = static_cast<SpeedButton&>(*control);
        if (other.groupIndex == button.groupIndex) {
          // Comparing addresses leaves exactly the pressed button down, whatever the group's
          // earlier state.
          other.down = &other == &button;
        }
      }
    }
  }
  if (button.onClick) {
    button.onClick();
  }
}

// Each call advances random_ by one draw, so adding or removing a call shifts every later result
// for the same seed.
int TForm1::randomBelow(int range) {
  return randomBelowFrom(random_, range);
}

// Scales a draw into the range by multiplying and keeping the upper 32 bits, instead of taking a
// remainder. With range 10, a draw of 2147483648 gives 21474836480, which shifts down to 5; the
// largest draw, 4294967295, gives 9. Working on a generator passed in lets a kept copy repeat the
// same values without touching the form's own.
int TForm1::randomBelowFrom(std::mt19937& generator, int range) {
  // The generator's result type may be wider than 32 bits on some platforms, hence the cast; the
  // 64-bit variable then keeps the product below from overflowing.
  const std::uint64_t draw = static_cast<std::uint32_t>(generator());
  return static_cast<int>((draw * static_cast<std::uint64_t>(range)) >> 32);
}

}  // namespace velmo
