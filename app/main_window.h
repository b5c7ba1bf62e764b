#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/seal_record.h"
#include "app/undo_history.h"
#include "controls/controls.h"
#include "outline/editor.h"
#include "outline/outline_model.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/font_engine.h"
#include "params/design_record.h"
#include "picture/picture_import.h"
#include "picture/picture_lookup.h"
#include "platform/number_format.h"
#include "platform/printer.h"
#include "platform/user_dialogs.h"
#include "platform/user_settings.h"
#include "render/glyphs.h"
#include "render/preview.h"
#include "render/ring_state.h"

namespace velmo {

// One glyph of the star table: a font family (used exactly as written, lower-case "wingdings"
// included) and a character code in that font's own encoding.
struct StarGlyph {
  std::string_view font;
  std::uint8_t code;
};

// The star glyphs, numbered 1..17: entry n is starTable[n - 1].
inline constexpr std::array<StarGlyph, 17> starTable{{
    {"Symbol", 0x2A},
    {"wingdings", 0xAB},
    {"Arial", 0x2A},
    {"Times New Roman", 0x2A},
    {"Arial", 0x95},
    {"Webdings", 0x6E},
    {"wingdings", 0x4E},
    {"wingdings", 0x59},
    {"wingdings", 0xA9},
    {"wingdings", 0xAA},
    {"wingdings", 0xAC},
    {"wingdings", 0xAD},
    {"wingdings", 0xAE},
    {"wingdings", 0xB2},
    {"wingdings", 0xB5},
    {"wingdings", 0xB6},
    {"Webdings", 0x3D},
}};
inline constexpr int starCount = static_cast<int>(starTable.size());

// A font (and a font list entry) keeps at most 31 bytes of a family name.
inline constexpr std::size_t familyNameLimit = 31;

// An empty name never replaces a font's family.
inline void setFontFamily(Font& font, std::string_view name) {
  if (!name.empty()) {
    font.name = std::string(name.substr(0, familyNameLimit));
  }
}

// One of the form's hidden, auto-sized images takes a loaded picture at its own size.
inline void takePicture(Image& image, Bitmap picture) {
  takePicture(PictureHolder{image.canvas, image.bounds}, std::move(picture));
}

// The controls of one text line: its edit box (which also previews the line's look), font
// combo box, size spin edit and style check boxes.
struct TextLineControls {
  Edit& text;
  ComboBox& font;
  SpinEdit& size;
  CheckBox& bold;
  CheckBox& italic;
};

// The options that belong to a ring and act on both of its lines.
struct RingOptionControls {
  CheckBox& inverted;
  CheckBox& underlined;
  Edit& clockwiseText;
  Edit& counterClockwiseText;
};

// The main window: every control of the design under its own name, the design variables
// beside them, and the event handlers under their given names. No toolkit is involved: the
// window layer shows these models, writes user input into them and calls the handlers (most
// are bound to the controls' own onClick / onChange), then re-syncs its widgets from them.
// All texts are Windows-1251 bytes.
class TForm1 {
 public:
  // Builds every control with its default and runs FormCreate. A non-empty firstArgument
  // names the design file to restore at the end of start-up.
  TForm1(const FontEngine& fonts, UserDialogs& dialogs, std::string firstArgument = {});
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // ---- The window itself ----
  std::string caption;  // the window title
  static constexpr int clientWidth = 632;
  static constexpr int clientHeight = 453;
  Color color = clBlack;  // background of the client area
  bool showHint = true;
  // The window's own canvas. It is only ever the source of the render pass's WHITENESS copy,
  // which reads none of its pixels, so it holds none (the window draws its controls itself).
  Canvas canvas;

  // ---- Always visible ----
  Label LabelTitle{"LabelTitle"};
  Button Button2{"Button2"}, Button3{"Button3"};  // page buttons "Установки", "Печать"
  Label LabelParameters{"LabelParameters"};
  Button Button14{"Button14"}, Button15{"Button15"};  // design file: load, save

  // ---- Settings page: ring text lines ----
  Label LabelRingsClockwise{"LabelRingsClockwise"};
  Label LabelFont{"LabelFont"}, LabelSize{"LabelSize"}, LabelBold{"LabelBold"},
      LabelItalic{"LabelItalic"}, LabelInvert{"LabelInvert"}, LabelUnderline{"LabelUnderline"};
  Label LabelRingsCounterClockwise{"LabelRingsCounterClockwise"};
  Edit Edit1{"Edit1"}, Edit2{"Edit2"}, Edit3{"Edit3"}, Edit4{"Edit4"};  // clockwise
  Edit Edit5{"Edit5"}, Edit6{"Edit6"}, Edit7{"Edit7"}, Edit8{"Edit8"};  // counter-clockwise
  ComboBox FontName1{"FontName1"}, Fontname2{"Fontname2"}, Fontname3{"Fontname3"},
      Fontname4{"Fontname4"}, Fontname5{"Fontname5"}, Fontname6{"Fontname6"},
      Fontname7{"Fontname7"}, Fontname8{"Fontname8"};
  SpinEdit SpinEdit1{"SpinEdit1"}, SpinEdit2{"SpinEdit2"}, SpinEdit3{"SpinEdit3"},
      SpinEdit4{"SpinEdit4"}, SpinEdit5{"SpinEdit5"}, SpinEdit6{"SpinEdit6"},
      SpinEdit7{"SpinEdit7"}, SpinEdit8{"SpinEdit8"};
  // Bold and italic: CheckBox1..8 for the clockwise lines (odd bold, even italic),
  // CheckBox9..16 for the counter-clockwise lines; CheckBox17..20 invert the rings.
  CheckBox CheckBox1{"CheckBox1"}, CheckBox2{"CheckBox2"}, CheckBox3{"CheckBox3"},
      CheckBox4{"CheckBox4"}, CheckBox5{"CheckBox5"}, CheckBox6{"CheckBox6"},
      CheckBox7{"CheckBox7"}, CheckBox8{"CheckBox8"}, CheckBox9{"CheckBox9"},
      CheckBox10{"CheckBox10"}, CheckBox11{"CheckBox11"}, CheckBox12{"CheckBox12"},
      CheckBox13{"CheckBox13"}, CheckBox14{"CheckBox14"}, CheckBox15{"CheckBox15"},
      CheckBox16{"CheckBox16"}, CheckBox17{"CheckBox17"}, CheckBox18{"CheckBox18"},
      CheckBox19{"CheckBox19"}, CheckBox20{"CheckBox20"};
  CheckBox CheckBox25{"CheckBox25"}, CheckBox26{"CheckBox26"}, CheckBox27{"CheckBox27"},
      CheckBox28{"CheckBox28"};  // underline the rings
  Button Button1{"Button1"};     // "Отчистка"

  // ---- Settings page: star glyph and text options ----
  Label LabelStar{"LabelStar"};
  Edit Edit9{"Edit9"};
  UpDown UpDown1{"UpDown1"};
  CheckBox CheckBox50{"CheckBox50"};  // upside-down stars
  Label LabelUpsideDown{"LabelUpsideDown"};
  CheckBox CheckBox22{"CheckBox22"};  // stars in the corners
  Label Label45{"Label45"};
  CheckBox CheckBox21{"CheckBox21"};  // border line
  Label LabelBorder{"LabelBorder"};

  // ---- Settings page: outline editor ----
  Label LabelOutline{"LabelOutline"};
  Image Image2{"Image2"};  // the mock-up, 154 x 154
  // The tool group: polyline, polygon, ellipse, circle, rectangle, and the hidden sixth
  // button that is down at start so that no visible tool is.
  SpeedButton SpeedButton1{"SpeedButton1"}, SpeedButton2{"SpeedButton2"},
      SpeedButton3{"SpeedButton3"}, SpeedButton4{"SpeedButton4"}, SpeedButton5{"SpeedButton5"},
      SpeedButton6{"SpeedButton6"};
  Label Label18{"Label18"};  // "Кол-во сторон"
  SpinEdit SpinEdit9{"SpinEdit9"};
  // Pointer read-out (Label16 heading, Label14 X, Label15 Y, Label20 radius) and the two
  // lines of the current tool's hint (Label17, Label19).
  Label Label16{"Label16"}, Label14{"Label14"}, Label15{"Label15"}, Label20{"Label20"},
      Label17{"Label17"}, Label19{"Label19"};

  // ---- Settings page: centre ----
  CheckBox CheckBox45{"CheckBox45"};  // picture in the centre
  Label LabelCentrePicture{"LabelCentrePicture"}, LabelInCentre{"LabelInCentre"};
  Label LabelCentreLines1{"LabelCentreLines1"}, LabelCentreLines2{"LabelCentreLines2"};
  Edit Edit10{"Edit10"}, Edit11{"Edit11"}, Edit12{"Edit12"}, Edit13{"Edit13"}, Edit14{"Edit14"},
      Edit15{"Edit15"};
  ComboBox Fontname10{"Fontname10"}, Fontname11{"Fontname11"}, Fontname12{"Fontname12"},
      Fontname13{"Fontname13"}, Fontname14{"Fontname14"}, Fontname15{"Fontname15"};
  SpinEdit SpinEdit10{"SpinEdit10"}, SpinEdit11{"SpinEdit11"}, SpinEdit12{"SpinEdit12"},
      SpinEdit13{"SpinEdit13"}, SpinEdit14{"SpinEdit14"}, SpinEdit15{"SpinEdit15"};
  // Bold CheckBox33..38 and italic CheckBox39..44 of the centre lines 1..6.
  CheckBox CheckBox33{"CheckBox33"}, CheckBox34{"CheckBox34"}, CheckBox35{"CheckBox35"},
      CheckBox36{"CheckBox36"}, CheckBox37{"CheckBox37"}, CheckBox38{"CheckBox38"},
      CheckBox39{"CheckBox39"}, CheckBox40{"CheckBox40"}, CheckBox41{"CheckBox41"},
      CheckBox42{"CheckBox42"}, CheckBox43{"CheckBox43"}, CheckBox44{"CheckBox44"};
  Image Image3{"Image3"};     // centre picture view, 137 x 137
  Gauge Gauge1{"Gauge1"};     // centre picture conversion
  Button Button4{"Button4"};  // load the centre picture
  Label LabelBrightness{"LabelBrightness"};
  TrackBar TrackBar1{"TrackBar1"};    // brightness
  Button Button5{"Button5"};          // "Ok": apply the brightness
  CheckBox CheckBox46{"CheckBox46"};  // black-and-white centre picture; never on screen
  Label LabelPictureSize{"LabelPictureSize"}, LabelPictureX{"LabelPictureX"},
      LabelPictureY{"LabelPictureY"};
  Edit Edit19{"Edit19"};  // width in percent, shows UpDown6
  UpDown UpDown6{"UpDown6"};
  Edit Edit18{"Edit18"};  // height in percent, shows UpDown5
  UpDown UpDown5{"UpDown5"};
  UpDown UpDown7{"UpDown7"};  // both sizes together

  // ---- Seal page: frame band ----
  Label LabelFrame{"LabelFrame"};
  UpDown UpDown3{"UpDown3"};  // frame picture r1..r4
  Image Image8{"Image8"};     // frame picture view, 60 x 40
  Button Button9{"Button9"};  // load a frame picture
  Label LabelFrameCount{"LabelFrameCount"};
  SpinEdit SpinEdit16{"SpinEdit16"};
  CheckBox CheckBox47{"CheckBox47"};  // convexity
  Label LabelConvexity{"LabelConvexity"};
  CheckBox CheckBox48{"CheckBox48"};  // perpendicular frame pictures
  Label LabelPerpendicular{"LabelPerpendicular"};
  Label LabelFrameThickness{"LabelFrameThickness"};
  Edit Edit16{"Edit16"};
  UpDown UpDown2{"UpDown2"};
  Label LabelTextIndent{"LabelTextIndent"};
  Edit Edit17{"Edit17"};
  UpDown UpDown4{"UpDown4"};

  // ---- Seal page: ageing effects ----
  Label LabelCorrection{"LabelCorrection"};
  // The smear direction grid, by place: 15 14 13 / 12 11 10 / 9 8 7.
  SpeedButton SpeedButton7{"SpeedButton7"}, SpeedButton8{"SpeedButton8"},
      SpeedButton9{"SpeedButton9"}, SpeedButton10{"SpeedButton10"}, SpeedButton11{"SpeedButton11"},
      SpeedButton12{"SpeedButton12"}, SpeedButton13{"SpeedButton13"},
      SpeedButton14{"SpeedButton14"}, SpeedButton15{"SpeedButton15"};
  Button Button11{"Button11"}, Button12{"Button12"}, Button13{"Button13"};
  Label LabelTolerance{"LabelTolerance"};
  SpinEdit SpinEdit19{"SpinEdit19"};
  Label LabelLineCount{"LabelLineCount"};
  SpinEdit SpinEdit18{"SpinEdit18"};

  // ---- Seal page: printing ----
  Panel Panel1{"Panel1"};  // the sheet, 70 x 99
  Shape Shape2{"Shape2"};  // the seal's place; its bounds are inside Panel1 (its parent)
  Label LabelDotsPerInch{"LabelDotsPerInch"};
  SpinEdit SpinEdit17{"SpinEdit17"};
  Button Button10{"Button10"};
  // "Чётко": print each dot from the seal drawn as finely as the printer's resolution asks. A
  // user setting, not part of the design: the window layer remembers it between runs.
  CheckBox CheckBox51{"CheckBox51"};
  Label LabelSharpPrint{"LabelSharpPrint"};

  // ---- Seal page: preview, render, export ----
  ScrollBar ScrollBar2{"ScrollBar2"};          // horizontal: left edge of the zoomed window
  SpeedButton SpeedButton16{"SpeedButton16"};  // zoom
  Image Image6{"Image6"};                      // the preview, 200 x 200
  ScrollBar ScrollBar1{"ScrollBar1"};          // vertical: top edge of the zoomed window
  Button Button6{"Button6"};                   // "Создать!"
  Button Button8{"Button8"};                   // save the seal as a picture
  Gauge Gauge2{"Gauge2"};                      // progress of long work

  // ---- Seal page: ink ----
  Label LabelRed{"LabelRed"}, LabelGreen{"LabelGreen"}, LabelBlue{"LabelBlue"};
  TrackBar TrackBar2{"TrackBar2"}, TrackBar3{"TrackBar3"}, TrackBar4{"TrackBar4"};
  Shape Shape1{"Shape1"};     // ink sample
  Button Button7{"Button7"};  // "Тушь"

  // ---- Never on screen ----
  Image Image4{"Image4"};                      // the loaded centre picture at its own size
  Image Image5{"Image5"};                      // the working canvas, 768 x 768
  Image Image7{"Image7"};                      // the loaded frame picture at its own size
  Image Image9{"Image9"};                      // scratch image for turned glyphs, 768 x 768
  PaintBox PaintBox2{"PaintBox2"};             // only its font: the template of turned fonts
  SpeedButton SpeedButton17{"SpeedButton17"};  // holds the zoomed picture
  SpeedButton SpeedButton18{"SpeedButton18"};  // holds the unzoomed picture

  // ---- Design variables ----
  bool sealPageShown = false;
  bool zoomed = false;
  std::uint8_t starIndex = 1;  // 1..17
  std::uint8_t editTool = 0;   // same codes; 0 until a tool is chosen
  std::string framePicFile = "r1.bmp";
  std::string centrePicFile = "rusgerb.bmp";
  Color inkColor{0x00FF0000};
  Color pickedColor{0x00FF0000};
  std::int32_t smearDX = 0;
  std::int32_t smearDY = 0;
  std::int32_t releaseX = 0;
  std::int32_t releaseY = 0;
  // The outline model: its kind (shapeKind), whether it is round (isRound), its size, vertex
  // and sample tables. It draws on the mock-up Image2.
  OutlineModel outline{Image2.canvas};
  // Turned glyphs for the rings and the centre, composed on Image9 and combined with Image5.
  GlyphPainter glyphs{Image5.canvas, Image9.canvas, PaintBox2.font, outline.trig, inkColor};
  // The seal on Image5 as a value: the design "Создать!" drew and the effects since
  // (app/sharp_seal.h draws it again at any scale).
  SealRecord sealRecord;
  // The text rings' state through a render pass: ringOffset and what each ring leaves for
  // the next (app/rings.cpp).
  RingState ringState;
  // The mock-up editor (app/outline_editing.cpp): its rubber band, pointer and anchor; it
  // writes the outline model, editTool and the labels round the mock-up.
  OutlineEditor outlineEditor{
      outline,
      Image2.canvas,
      editTool,
      {Label16.caption, Label14.caption, Label15.caption, Label20.caption, Label17.caption,
       Label19.caption, [this] { return SpinEdit9.value(); }, SpinEdit9.visible, Label18.visible,
       CheckBox22.visible, Label45.visible}};
  // The decimal separator of the read-outs: the user's, as the locale gave it at start.
  char decimalSeparator = systemDecimalSeparator();
  // Where the pictures a design names are found (app/pictures.cpp): the current directory,
  // the folder of a design being restored, then the program's own picture folders.
  PictureLookup pictureLookup{programPictureFolders()};

  // The steps of the design and the seal that undo and redo go through, and what was last
  // saved or loaded (app/undo_history.cpp). The window records the steps.
  UndoHistory history{*this};

  // The fourteen text lines in the order Edit1..Edit8, Edit10..Edit15, and the four rings.
  const std::array<TextLineControls, 14> textLines;
  const std::array<RingOptionControls, 4> ringOptions;
  const TextLineControls& clockwiseLine(int ring) const { return textLines[ring - 1]; }
  const TextLineControls& counterClockwiseLine(int ring) const { return textLines[ring + 3]; }
  const TextLineControls& centreLine(int line) const { return textLines[line + 7]; }

  // Every control, for the window layer: the page buttons, the settings page and the seal
  // page each in tab order, the design-file group, then the controls never on screen.
  std::vector<Control*> controls();

  // A click on a speed button: in a group (groupIndex non-zero) it goes down and the others of
  // its group come up, as the toolkit does; then its onClick runs.
  void pressSpeedButton(SpeedButton& button);

  const FontEngine& fonts() const { return fonts_; }
  UserDialogs& dialogs() { return dialogs_; }

  // The program's one random generator is seeded from the clock at start.
  void seedRandom(std::uint32_t seed) { random_.seed(seed); }
  // The generator as it stands, which the seal record keeps for each effect.
  const std::mt19937& randomGenerator() const { return random_; }
  // 0 <= result < range (range > 0), taken from the top of one 32-bit draw as the classic
  // runtime's Random(range) does, so a seed gives the same sequence everywhere.
  int randomBelow(int range);
  static int randomBelowFrom(std::mt19937& generator, int range);

  // ---- Start-up ----
  void FormCreate();
  // Restores the design file named by the program's first argument; an empty one is ignored.
  void restoreFromCommandLine(const std::string& firstArgument);

  // ---- Pages and view ----
  void hide1(bool show);
  void hide2(bool show);
  void hidebmp(bool showLines);
  void showscrolls();
  void Button3Click();
  void Button2Click();
  void CheckBox45Click();
  void SpeedButton16Click();
  void ScrollBar1Change();
  void ScrollBar2Change();
  void Button6Click();  // "Создать!": one render pass
  void showpreview();

  // ---- Text lines ----
  void fillfontlists();
  void changestar(std::string_view fontName, std::uint8_t code);
  void UpDown1Click(UpDownButton button);
  void Button1Click();
  // The rules behind the font combo boxes' change handlers (FontName1Change ..
  // FontName15Change) and the style, underline and invert check boxes' click handlers; the
  // controls' onChange / onClick call them for their own line or ring.
  void lineFontChange(const TextLineControls& line);
  void lineStyleClick(const CheckBox& box, Edit& edit, FontStyleBit bit);
  void ringUnderlineClick(const RingOptionControls& ring);
  void ringInvertClick(const RingOptionControls& ring);

  // ---- Outline editor (app/outline_editing.cpp) ----
  void SpeedButton1Click();  // polyline
  void SpeedButton2Click();  // regular polygon
  void SpeedButton3Click();  // ellipse
  void SpeedButton4Click();  // circle
  void SpeedButton5Click();  // rectangle
  void Image2MouseMove(int x, int y);
  void Image2MouseUp(MouseButton button, int x, int y);
  void SpinEdit9Change();
  void clearing();
  void hiderec();
  void DrawShape(Point p1, Point p2, PenMode mode);
  void Mrect(std::int32_t rx, std::int32_t ry, std::int32_t sides);
  // ---- end of the outline editor ----

  // ---- Seal page: ink, ageing effects, export and printing (app/seal_effects.cpp,
  // app/smear_arrows.cpp) ----
  // The three sliders' one rule: inkColor from their positions, shown by Shape1.
  void TrackBar2Change();
  void TrackBar3Change();
  void TrackBar4Change();
  void Button7Click();  // "Тушь": the seal from pickedColor into inkColor
  // The rule of SpeedButton7Click .. SpeedButton15Click: the side of the pressed arrow.
  void arrowButtonClick(std::int32_t dx, std::int32_t dy);
  void Button11Click();  // "Авто"
  void Button12Click();  // "Размазать"
  void Button13Click();  // "Неточность"
  void agelines(bool smear, int passes);
  void smearline(int x1, int y1, int x2, int y2);
  void Button8Click();  // "Сохранить": the seal as a picture file
  void savebmp(const std::string& fileName);
  void Panel1MouseUp(MouseButton button, int x, int y);
  void Button10Click();  // "Печатать"
  // The printer that "Печатать" prints on, given by the window layer; it must outlive the form.
  void setPrinter(Printer& printer) { printer_ = &printer; }
  // Where the user's own settings (the seal picture's last options) are kept between runs,
  // given by the window layer; it must outlive the form. Until then they are kept in memory.
  void setUserSettings(UserSettings& settings) { settings_ = &settings; }
  // ---- end of the seal page's ink, effects, export and printing ----

  // ---- Text rings (app/rings.cpp) ----
  // The four rings from their controls and the border line inside them.
  void cirall();
  // One ring: the clockwise and counter-clockwise line with their fonts, sizes and styles.
  void cirstring(std::string_view cwText, std::string_view ccwText, std::string_view cwFont,
                 std::string_view ccwFont, std::int32_t cwSize, std::int32_t ccwSize,
                 std::uint8_t cwStyle, std::uint8_t ccwStyle, bool underline, bool inverted);
  // The decorations of the ring being laid: inverted band, corner stars, underline.
  void ringband();
  void cornerstars(std::int32_t size, std::uint8_t style, bool merge);
  void ringuline(bool inverted);
  // ---- end of the text rings ----

  // ---- Design files (app/design_files.cpp) ----
  void Button15Click();  // "Сохранить" beside "Параметры": save the design in a file
  void Button14Click();  // "Загрузить" beside "Параметры": restore a design from a file
  // Writes the design file; false, with the message shown, when it could not be written, and
  // then a file already there is left as it was.
  bool saveparams(const std::string& fileName);
  // Restores the design a file holds, then shows the page that is showing (rendering the seal
  // page). The file is read and checked whole first: false, with the message shown, when it
  // is refused, and then nothing of the design has changed.
  bool loadparams(const std::string& fileName);
  // Restores a design as loadparams restores a file's, for a design checked elsewhere (a
  // file read and then changed, a JSON form). Pictures it names relatively are also looked
  // for in the folder of designFile, when one is given.
  void restoreLoadedDesign(const DesignRecord& design, const std::string& designFile);
  // Why a design, whole and in range, still cannot be drawn (an outline whose arithmetic would
  // wrap); nothing when it can.
  static std::optional<std::string> designRefusal(const DesignRecord& design);
  // The design as its file stores it, read from the controls and variables.
  DesignRecord designRecord() const;
  // Puts a design onto the controls, the outline and the pictures as loading a file does,
  // without switching pages or drawing the seal.
  void restoreDesign(const DesignRecord& design);
  // The same for undo and redo: the design exactly as it was, looks included.
  void bringBackDesign(const DesignRecord& design);
  // ---- end of the design files ----

  // ---- Pictures, frame band and centre block (app/pictures.cpp) ----
  // The program's own picture folders: beside the program when installed, then the sources'.
  static std::vector<std::filesystem::path> programPictureFolders();
  // True when the named picture is found and can be opened for reading.
  bool canopen(const std::string& fileName) const;
  // Loads the centre picture, when a name is given that can be opened, and rebuilds the
  // centre preview; a name that cannot be opened is skipped without a word. A file that opens
  // but is no usable picture is refused with its message and changes nothing (false).
  bool loadbmp(const std::string& fileName);
  // Loads the frame picture, which then gives framePicFile its name, and rebuilds the frame
  // preview; an empty name only rebuilds the preview. A file that cannot be loaded is refused
  // with its message and changes nothing (false).
  bool loadbmp2(const std::string& fileName);
  void Button4Click();  // "Загрузить": choose a centre picture
  void Button5Click();  // "Ok": the brightness onto the centre preview
  void Button9Click();  // "Загрузить": choose a frame picture
  void UpDown3Click();  // the numbered frames r1..r4, each with its thickness
  // The read-outs of the frame thickness, the text indent and the centre picture's height
  // and width; UpDown7 moves both sizes at once.
  void UpDown2Click();
  void UpDown4Click();
  void UpDown5Click();
  void UpDown6Click();
  void UpDown7Click(UpDownButton button);
  // The first and the last stage of a render pass.
  void circleramka();
  void makecen();
  // ---- end of pictures, frame band and centre block ----

  // What the preview shows of the working canvas now (the views mark places on it).
  PreviewWindow previewWindow() const;

 private:
  // The direction grid's pictures and clicks, from one table (app/smear_arrows.cpp).
  void setUpArrowButtons();
  Printer* printer_ = nullptr;  // not owned; none until the window layer gives one
  // While "Авто", "Размазать" or "Неточность" runs, its ageing passes join the effect it
  // began in the seal record.
  bool effectOpen_ = false;
  // The outline copy of the last seal record, reused by the next "Создать!" when no copy of
  // that record is left.
  std::shared_ptr<OutlineSnapshot> outlineCopy_;
  MemorySettings ownSettings_;
  UserSettings* settings_ = &ownSettings_;  // not owned unless it is ownSettings_

  void buildControls();
  void layOutControls();
  void drawButtonPictures();
  void bindHandlers();

  const FontEngine& fonts_;
  UserDialogs& dialogs_;
  std::string firstArgument_;
  std::mt19937 random_;
};

}  // namespace velmo
