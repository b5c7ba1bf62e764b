// Protects the window layer over control models: widgets at the models' places, input written
// into the models with their handlers run once, and every widget showing the models again.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "platform/symbol_fonts.h"
#include "window/convert.h"
#include "window/form_window.h"
#include "window/widgets.h"

using namespace velmo;
using namespace velmo::qt;

namespace {

// A small form of one control of each kind, with handlers that count their runs.
struct TestForm {
  Label label{"Label1"};
  Edit edit{"Edit1"};
  SpinEdit spin{"SpinEdit1"};
  UpDown upDown{"UpDown1"};
  TrackBar track{"TrackBar1"};
  CheckBox check{"CheckBox1"};
  ComboBox combo{"ComboBox1"};
  SpeedButton toolA{"SpeedButton1"};
  SpeedButton toolB{"SpeedButton2"};
  Button button{"Button1"};
  Gauge gauge{"Gauge1"};
  Image image{"Image1"};
  Image offScreen{"Image2"};
  Panel panel{"Panel1"};
  Shape marker{"Shape1"};
  ScrollBar scroll{"ScrollBar1"};
  int changes = 0;
  std::vector<UpDownButton> upDownClicks;
  std::vector<std::tuple<MouseButton, int, int>> releases;
  std::vector<std::pair<int, int>> moves;

  TestForm() {
    const auto place = [](Control& control, int left, int top, int width, int height) {
      control.bounds = {left, top, left + width, top + height};
    };
    place(label, 10, 10, 200, 20);
    place(edit, 10, 40, 150, 22);
    place(spin, 170, 40, 60, 22);
    place(upDown, 240, 40, 17, 22);
    place(track, 10, 70, 150, 24);
    place(check, 170, 70, 16, 16);
    place(combo, 10, 100, 150, 22);
    place(toolA, 170, 100, 25, 25);
    place(toolB, 200, 100, 25, 25);
    place(button, 240, 100, 75, 25);
    place(gauge, 10, 130, 113, 17);
    place(image, 300, 150, 154, 154);
    place(offScreen, 700, 0, 768, 768);
    place(panel, 10, 160, 70, 99);
    place(marker, 40, 64, 14, 14);
    marker.parent = &panel;
    place(scroll, 100, 160, 17, 200);
    label.font.color = clGreen;
    edit.onChange = [this] {
      ++changes;
      label.caption = edit.text;
    };
    spin.minValue = 3;
    spin.maxValue = 99;
    spin.text = "3";
    spin.onChange = [this] { ++changes; };
    upDown.onClick = [this](UpDownButton which) { upDownClicks.push_back(which); };
    track.maxValue = 255;
    track.onChange = [this] { ++changes; };
    check.onClick = [this] { ++changes; };
    combo.items = {"Arial", "Courier New", "Times New Roman"};
    combo.text = "Arial";
    combo.itemIndex = 0;
    combo.onChange = [this] { ++changes; };
    toolA.groupIndex = toolB.groupIndex = 1;
    toolA.onClick = [this] { ++changes; };
    toolB.onClick = [this] { ++changes; };
    image.canvas.resize(154, 154);
    image.onMouseMove = [this](int x, int y) { moves.emplace_back(x, y); };
    image.onMouseUp = [this](MouseButton b, int x, int y) { releases.emplace_back(b, x, y); };
    panel.caption = "\xeb\xe8\xf1\xf2 A4";  // "лист A4"
    panel.onMouseUp = [this](MouseButton b, int x, int y) {
      releases.emplace_back(b, x, y);
      marker.bounds = {x - 7, y - 7, x + 7, y + 7};
    };
    scroll.vertical = true;
    scroll.maxValue = 567;
    scroll.smallChange = 25;
    scroll.largeChange = 50;
    scroll.position = 284;
    scroll.onChange = [this] { ++changes; };
  }

  FormDescription describe() {
    FormDescription form;
    form.caption = "Test 1.0";
    form.clientWidth = 632;
    form.clientHeight = 453;
    form.controls = {&label, &edit,   &spin,  &upDown, &track,     &check, &combo,  &toolA,
                     &toolB, &button, &gauge, &image,  &offScreen, &panel, &marker, &scroll};
    form.pressSpeedButton = [this](SpeedButton& pressed) {
      toolA.down = &pressed == &toolA;
      toolB.down = &pressed == &toolB;
      pressed.onClick();
    };
    return form;
  }
};

template <class Widget>
Widget& widget(FormWindow& window, const Control& control) {
  auto* found = qobject_cast<Widget*>(window.widgetFor(control));
  if (found == nullptr) {
    qFatal("no widget of the expected class for %s", control.name.c_str());
  }
  return *found;
}

// Types any text, one key press per character (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget& widget, const QString& text) {
  for (const QChar character : text) {
    QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_A, QString(character), Qt::NoModifier);
  }
}

}  // namespace

class FormWindowTest : public QObject {
  Q_OBJECT

 private:
  TestForm* form_ = nullptr;
  FormWindow* window_ = nullptr;

  template <class Widget>
  Widget& shown(const Control& control) {
    return widget<Widget>(*window_, control);
  }

 private slots:
  void init() {
    form_ = new TestForm;
    window_ = new FormWindow(form_->describe());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }
  void cleanup() {
    delete window_;
    delete form_;
  }

  // Every control gets a widget at its bounds, named after it; nested ones sit in their parent.
  void widgetsStandAtTheModelsPlaces() {
    QCOMPARE(shown<QLineEdit>(form_->edit).geometry(), QRect(10, 40, 150, 22));
    QCOMPARE(shown<QLineEdit>(form_->edit).objectName(), QString("Edit1"));
    QCOMPARE(shown<BitmapWidget>(form_->image).geometry(), QRect(300, 150, 154, 154));
    QWidget& marker = shown<ShapeWidget>(form_->marker);
    QCOMPARE(marker.parentWidget(), &shown<PanelWidget>(form_->panel));
    QCOMPARE(marker.geometry(), QRect(40, 64, 14, 14));
  }

  // Typing stores the bytes, runs the handler once per change; other widgets follow it.
  void typingRunsTheHandlerAndResyncs() {
    QLineEdit& edit = shown<QLineEdit>(form_->edit);
    edit.clear();
    form_->edit.text.clear();
    typeText(edit, QString::fromUtf8("Щит"));
    QCOMPARE(form_->edit.text, std::string("\xd9\xe8\xf2"));
    QCOMPARE(form_->changes, 3);
    QCOMPARE(shown<QLabel>(form_->label).text(), QString::fromUtf8("Щит"));
  }

  // An edit box takes no more characters than its model's byte limit.
  void editRefusesTextBeyondItsLimit() {
    form_->edit.maxLength = 4;
    form_->edit.text.clear();
    window_->syncAll();
    QTest::keyClicks(&shown<QLineEdit>(form_->edit), "abcdefg");
    QCOMPARE(form_->edit.text, std::string("abcd"));
  }

  // Showing changed models runs no handler, whatever the widgets' own signals would do.
  void showingModelsRunsNoHandler() {
    form_->check.checked = true;
    form_->track.position = 200;
    form_->scroll.position = 500;
    form_->combo.itemIndex = 2;
    form_->combo.text = "Times New Roman";
    form_->toolB.down = true;
    window_->syncAll();
    QCOMPARE(form_->changes, 0);
    QVERIFY(shown<QCheckBox>(form_->check).isChecked());
    QCOMPARE(shown<QSlider>(form_->track).value(), 200);
    QCOMPARE(shown<QScrollBar>(form_->scroll).value(), 500);
    QCOMPARE(shown<QComboBox>(form_->combo).currentText(), QString("Times New Roman"));
    QVERIFY(shown<QToolButton>(form_->toolB).isChecked());
  }

  // A spin edit keeps any text; its arrows step the model's value, also without an editor.
  void spinEditKeepsTextAndSteps() {
    TextSpinBox& spin = shown<TextSpinBox>(form_->spin);
    spin.editor()->selectAll();
    QTest::keyClicks(&spin, "12x");
    QCOMPARE(form_->spin.text, std::string("12x"));
    QCOMPARE(spin.editor()->text(), QString("12x"));
    QTest::keyClick(&spin, Qt::Key_Up);
    QCOMPARE(form_->spin.text, std::string("4"));
    form_->spin.editorEnabled = false;
    window_->syncAll();
    QTest::keyClicks(&spin, "7");
    QCOMPARE(form_->spin.text, std::string("4"));
    QTest::keyClick(&spin, Qt::Key_Down);
    QCOMPARE(form_->spin.text, std::string("3"));
    QCOMPARE(spin.editor()->text(), QString("3"));
  }

  // The upper arrow is "next", the lower "previous"; each click runs the handler once.
  void upDownArrowsClickTheirHalves() {
    auto& upDown = shown<UpDownWidget>(form_->upDown);
    QTest::mouseClick(&upDown.button(UpDownButton::Next), Qt::LeftButton);
    QTest::mouseClick(&upDown.button(UpDownButton::Previous), Qt::LeftButton);
    QTest::mouseClick(&upDown.button(UpDownButton::Next), Qt::LeftButton);
    const std::vector<UpDownButton> expected{UpDownButton::Next, UpDownButton::Previous,
                                             UpDownButton::Next};
    QVERIFY(form_->upDownClicks == expected);
    QCOMPARE(form_->upDown.position, 1);
  }

  // Check boxes, track bars and scroll bars write their new state and run the handler once.
  void checkTrackAndScrollInput() {
    QTest::mouseClick(&shown<QCheckBox>(form_->check), Qt::LeftButton);
    QVERIFY(form_->check.checked);
    QTest::keyClick(&shown<QSlider>(form_->track), Qt::Key_Right);
    QCOMPARE(form_->track.position, 1);
    QTest::keyClick(&shown<QScrollBar>(form_->scroll), Qt::Key_Down);
    QCOMPARE(form_->scroll.position, 309);
    QTest::keyClick(&shown<QScrollBar>(form_->scroll), Qt::Key_PageDown);
    QCOMPARE(form_->scroll.position, 359);
    QCOMPARE(form_->changes, 4);
  }

  // Picking an entry selects it in the model; typing leaves no entry selected.
  void comboBoxSelectsAndTypes() {
    QComboBox& combo = shown<QComboBox>(form_->combo);
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(form_->combo.itemIndex, 1);
    QCOMPARE(form_->combo.text, std::string("Courier New"));
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), "Sym");
    QCOMPARE(form_->combo.itemIndex, -1);
    QCOMPARE(form_->combo.text, std::string("Sym"));
    QCOMPARE(combo.lineEdit()->text(), QString("Sym"));
    QCOMPARE(form_->changes, 4);
    form_->combo.items.push_back("Verdana");
    window_->syncAll();
    QCOMPARE(combo.count(), 4);
    QCOMPARE(combo.itemText(3), QString("Verdana"));
    QCOMPARE(combo.lineEdit()->text(), QString("Sym"));
  }

  // A speed button follows the form's rule: the pressed one of a group is down, the other up.
  void speedButtonsFollowTheFormsGroupRule() {
    QTest::mouseClick(&shown<QToolButton>(form_->toolA), Qt::LeftButton);
    QVERIFY(form_->toolA.down && !form_->toolB.down);
    QTest::mouseClick(&shown<QToolButton>(form_->toolB), Qt::LeftButton);
    QTest::mouseClick(&shown<QToolButton>(form_->toolB), Qt::LeftButton);
    QVERIFY(!form_->toolA.down && form_->toolB.down);
    QVERIFY(!shown<QToolButton>(form_->toolA).isChecked());
    QVERIFY(shown<QToolButton>(form_->toolB).isChecked());
    QCOMPARE(form_->changes, 3);
  }

  // A glyph shows as the button's icon, its lower-left colour transparent.
  void speedButtonGlyphIsItsIcon() {
    form_->toolA.glyph.reset(3, 2, clGreen);
    form_->toolA.glyph.setPixel(1, 0, clRed);
    window_->syncAll();
    const QImage icon = shown<QToolButton>(form_->toolA).icon().pixmap(3, 2).toImage();
    QCOMPARE(icon.pixelColor(1, 0), QColor(255, 0, 0));
    QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
  }

  // Images show their bitmaps 1:1 with red and blue in place; off-screen ones are skipped.
  void imageShowsTheBitmapUnscaled() {
    form_->image.canvas.setPixel(0, 0, Color(0x000000FF));
    form_->image.canvas.setPixel(153, 153, Color(0x00FF0000));
    form_->image.canvas.setPixel(5, 7, Color(0x00123456));
    window_->syncAll();
    const QImage& image = shown<BitmapWidget>(form_->image).image();
    QCOMPARE(image.size(), QSize(154, 154));
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(153, 153), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(5, 7), qRgb(0x56, 0x34, 0x12));
    QCOMPARE(image.pixel(6, 7), qRgb(255, 255, 255));
    QVERIFY(shown<BitmapWidget>(form_->offScreen).image().isNull());
    const QImage grabbed = window_->grab(QRect(300, 150, 154, 154)).toImage();
    QCOMPARE(grabbed.pixel(5, 7), qRgb(0x56, 0x34, 0x12));
    QCOMPARE(grabbed.pixel(153, 153), qRgb(0, 0, 255));
  }

  // Images report moves without a button and releases with their button, in image pixels.
  void imageDeliversMovesAndReleases() {
    auto& image = shown<BitmapWidget>(form_->image);
    QTest::mouseMove(&image, QPoint(147, 77));
    QVERIFY(!form_->moves.empty());
    QCOMPARE(form_->moves.back(), std::make_pair(147, 77));
    QTest::mouseClick(&image, Qt::RightButton, {}, QPoint(3, 4));
    QTest::mouseClick(&image, Qt::MiddleButton, {}, QPoint(0, 153));
    QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(77, 77));
    const std::vector<std::tuple<MouseButton, int, int>> expected{
        {MouseButton::Right, 3, 4}, {MouseButton::Middle, 0, 153}, {MouseButton::Left, 77, 77}};
    QVERIFY(form_->releases == expected);
  }

  // The panel reports releases in its own pixels, also over its marker, which then moves.
  void panelReleasesMoveTheMarker() {
    auto& panel = shown<PanelWidget>(form_->panel);
    QCOMPARE(panel.caption(), QString::fromUtf8("лист A4"));
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(15, 35));
    const std::vector<std::tuple<MouseButton, int, int>> expected{{MouseButton::Left, 20, 30},
                                                                  {MouseButton::Right, 15, 35}};
    QVERIFY(form_->releases == expected);
    QCOMPARE(shown<ShapeWidget>(form_->marker).geometry(), QRect(8, 28, 14, 14));
  }

  // A gauge changed inside a long handler shows at once: visible, with its value, painted.
  void gaugeShowsProgressDuringAHandler() {
    auto& bar = shown<QProgressBar>(form_->gauge);
    form_->gauge.visible = false;
    window_->syncAll();
    int paints = 0;
    struct PaintCounter : QObject {
      int& count;
      explicit PaintCounter(int& c) : count(c) {}
      bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
      }
    } counter(paints);
    bar.installEventFilter(&counter);
    std::vector<int> seen;
    form_->button.onClick = [&] {
      form_->gauge.setMaxValue(4);
      form_->gauge.show(true);
      for (int step = 1; step <= 4; ++step) {
        form_->gauge.setProgress(step);
        seen.push_back(bar.isVisible() ? bar.value() : -1);
      }
      form_->gauge.show(false);
    };
    QTest::mouseClick(&shown<QPushButton>(form_->button), Qt::LeftButton);
    QCOMPARE(seen, (std::vector<int>{1, 2, 3, 4}));
    QVERIFY(paints >= 4);
    QVERIFY(!bar.isVisible());
  }

  // Plain and system colours and point sizes (round(size * 96 / 72) pixels) are shown right.
  void coloursAndFontsFollowTheModels() {
    QLineEdit& edit = shown<QLineEdit>(form_->edit);
    form_->edit.color = clWindow;
    form_->edit.font.color = clWindowText;
    window_->syncAll();
    QCOMPARE(edit.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QCOMPARE(edit.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    form_->edit.color = clBlack;
    form_->edit.font = {"Times New Roman", 22, fsBold | fsItalic, Color(0x00FFFFFF)};
    window_->syncAll();
    QCOMPARE(edit.palette().color(QPalette::Base), QColor(0, 0, 0));
    QCOMPARE(edit.palette().color(QPalette::Text), QColor(255, 255, 255));
    QCOMPARE(edit.font().pixelSize(), 29);
    QCOMPARE(edit.font().family(), QString("Times New Roman"));
    QVERIFY(edit.font().bold() && edit.font().italic());
    QCOMPARE(shown<QLabel>(form_->label).font().pixelSize(), 11);
    // The toolkit's green on the window's black is lightened just enough to read: 4.5 : 1
    // needs a green channel of at least 136.
    const QColor green = shown<QLabel>(form_->label).palette().color(QPalette::WindowText);
    QCOMPARE(green.red(), 0);
    QCOMPARE(green.blue(), 0);
    QVERIFY2(green.green() >= 136 && green.green() <= 150, qPrintable(green.name()));
  }

  // A symbol-family box shows and takes the characters its bytes stand for in that family.
  void symbolFamilyBoxesShowTheirCharacters() {
    QLineEdit& edit = shown<QLineEdit>(form_->edit);
    form_->edit.font.name = "wingdings";
    form_->edit.text = "\xab";
    window_->syncAll();
    const char32_t star = symbolCharacter(SymbolFamily::Wingdings, 0xAB);
    QVERIFY(star > 0x7F);
    QCOMPARE(edit.text(), QString::fromUcs4(&star, 1));
    QCOMPARE(edit.font().family(), QApplication::font().family());
    edit.selectAll();
    typeText(edit, QString::fromUcs4(&star, 1) + QString::fromUtf8("Я"));
    QCOMPARE(form_->edit.text, std::string("\xab\xdf"));
  }

  // Hints are tool tips; visibility, enabled state and places follow the models after input.
  void hintsVisibilityAndPlacesFollowTheModels() {
    form_->button.hint = "\xd1\xee\xe7\xe4\xe0\xed\xe8\xe5 \xef\xe5\xf7\xe0\xf2\xe8";
    form_->button.onClick = [this] {
      form_->check.visible = false;
      form_->edit.enabled = false;
      form_->label.bounds = {20, 300, 220, 320};
    };
    window_->syncAll();
    QCOMPARE(shown<QPushButton>(form_->button).toolTip(), QString::fromUtf8("Создание печати"));
    QTest::mouseClick(&shown<QPushButton>(form_->button), Qt::LeftButton);
    QVERIFY(!shown<QCheckBox>(form_->check).isVisible());
    QVERIFY(!shown<QLineEdit>(form_->edit).isEnabled());
    QCOMPARE(shown<QLabel>(form_->label).geometry(), QRect(20, 300, 200, 20));
  }

  // The window is fixed at the form's size, captioned, black and centred on the screen.
  void windowIsFixedBlackAndCaptioned() {
    QCOMPARE(window_->size(), QSize(632, 453));
    QCOMPARE(window_->minimumSize(), QSize(632, 453));
    QCOMPARE(window_->maximumSize(), QSize(632, 453));
    QCOMPARE(window_->windowTitle(), QString("Test 1.0"));
    // Off by the window frame's margins at most.
    const QPoint offCentre =
        window_->geometry().center() - window_->screen()->availableGeometry().center();
    QVERIFY(offCentre.manhattanLength() <= 8);
    QCOMPARE(window_->grab(QRect(600, 400, 1, 1)).toImage().pixel(0, 0), qRgb(0, 0, 0));
  }
};

QTEST_MAIN(FormWindowTest)
#include "form_window_test.moc"
