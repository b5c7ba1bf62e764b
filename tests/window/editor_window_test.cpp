// Protects the settings page's editing through the real widgets: an outline drawn with the
// mouse on the mock-up is the outline the seal is drawn along, and the style and invert boxes
// change the looks of their lines' edit boxes in the models and on the screen.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/main_window.h"
#include "platform/font_catalogue.h"
#include "tests/window/form_under_test.h"
#include "window/convert.h"
#include "window/form_window.h"
#include "window/main_form.h"
#include "window/widgets.h"

using namespace velmo;
using namespace velmo::qt;
using velmo::qt::test::FormUnderTest;

namespace {

// The working-canvas pixel that shows mock-up pixel p: outline units are (p - 77) x 5 and the
// canvas centre is 384.
constexpr int workingPixel(int mockUp) {
  return 5 * mockUp - 1;
}

}  // namespace

class EditorWindowTest : public QObject, private FormUnderTest {
  Q_OBJECT

 private:
  using FormUnderTest::click;
  // A click on the box's own square, where the style takes it as a click on the box.
  void click(const CheckBox& box) {
    auto& widget = shown<QCheckBox>(box);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(8, widget.height() / 2));
  }

  bool inked(int x, int y) const { return form_->Image5.canvas.bitmap().pixel(x, y) != clWhite; }

 private slots:
  void initTestCase() { readFonts(); }

  void init() {
    makeForm();
    showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { dropForm(); }

  // The rectangle tool, a move and a release at (27, 47) on the mock-up, then "Печать" and
  // "Создать!": the frame band runs along the rectangle from (134, 234) to (634, 534) on the
  // working canvas, inside it, as two rims 0..6 and 14..18 pixels in from the outline.
  void rectangleDrawnWithTheMouseIsTheSealsOutline() {
    auto& rectangleTool = shown<QToolButton>(form_->SpeedButton5);
    QTest::mouseClick(&rectangleTool, Qt::LeftButton);
    QVERIFY(rectangleTool.isChecked());
    QCOMPARE(form_->editTool, 3);
    auto& mockUp = shown<BitmapWidget>(form_->Image2);
    QTest::mouseMove(&mockUp, QPoint(27, 47));
    QTest::mouseRelease(&mockUp, Qt::LeftButton, {}, QPoint(27, 47));
    QCOMPARE(form_->outline.shapeKind, 3);
    QCOMPARE(form_->outline.semiA, 250);
    QCOMPARE(form_->outline.semiB, 150);
    QCOMPARE(mockUp.image(), toQImage(form_->Image2.canvas.bitmap()));
    QCOMPARE(mockUp.image().pixel(27, 77), qRgb(0, 0, 0));
    QCOMPARE(mockUp.image().pixel(77, 47), qRgb(0, 0, 0));

    click(form_->Button3, "Печать");
    click(form_->Button6, "Создать!");
    QVERIFY(dialogs_->messages.empty());

    const int left = workingPixel(27), right = workingPixel(154 - 27);
    const int top = workingPixel(47), bottom = workingPixel(154 - 47);
    QCOMPARE(left, 134);
    QCOMPARE(bottom, 534);
    // From the middle of each side inward: the outline pixel, then the band's layers.
    const struct {
      const char* side;
      int x, y, dx, dy;
    } sides[] = {{"left", left, 384, 1, 0},
                 {"right", right, 384, -1, 0},
                 {"top", 384, top, 0, 1},
                 {"bottom", 384, bottom, 0, -1}};
    for (const auto& s : sides) {
      for (int depth = -3; depth <= 18; ++depth) {
        const bool band = depth >= 0 && (depth <= 6 || depth >= 14);
        if (inked(s.x + depth * s.dx, s.y + depth * s.dy) != band) {
          QFAIL(qPrintable(QString("%1 side, %2 pixels in: expected %3")
                               .arg(s.side)
                               .arg(depth)
                               .arg(band ? "ink" : "paper")));
        }
      }
    }
    // The corners are inked too, and the start circle is gone (its leftmost point was 34).
    QVERIFY(inked(left, top));
    QVERIFY(inked(right - 1, bottom - 1));
    QVERIFY(!inked(34, 384));
    QVERIFY(!inked(left - 1, top - 1));
  }

  // Bold for line 1 makes Edit1's font bold; invert for ring 1 turns Edit1 and Edit5 black with
  // white text; unchecking both gives a plain font and white boxes with black text, not the
  // system colours the boxes started with.
  void styleAndInvertBoxesChangeTheLooks() {
    QLineEdit& edit1 = shown<QLineEdit>(form_->Edit1);
    QLineEdit& edit5 = shown<QLineEdit>(form_->Edit5);
    QVERIFY(!edit1.font().bold());
    QCOMPARE(form_->Edit1.color, clWindow);

    click(form_->CheckBox1);
    QVERIFY(form_->CheckBox1.checked);
    QVERIFY(shown<QCheckBox>(form_->CheckBox1).isChecked());
    QVERIFY(form_->Edit1.font.bold());
    QVERIFY(!form_->Edit5.font.bold());
    QVERIFY(edit1.font().bold());
    QVERIFY(!edit5.font().bold());

    click(form_->CheckBox17);
    QVERIFY(form_->CheckBox17.checked);
    for (const Edit* edit : {&form_->Edit1, &form_->Edit5}) {
      QCOMPARE(edit->color, clBlack);
      QCOMPARE(edit->font.color, clWhite);
    }
    for (QLineEdit* widget : {&edit1, &edit5}) {
      QCOMPARE(widget->palette().color(QPalette::Base), QColor(Qt::black));
      QCOMPARE(widget->palette().color(QPalette::Text), QColor(Qt::white));
    }
    QVERIFY(form_->Edit1.font.bold());
    QCOMPARE(form_->Edit2.color, clWindow);

    click(form_->CheckBox1);
    click(form_->CheckBox17);
    QVERIFY(!form_->Edit1.font.bold());
    QVERIFY(!edit1.font().bold());
    for (QLineEdit* widget : {&edit1, &edit5}) {
      QCOMPARE(widget->palette().color(QPalette::Base), QColor(Qt::white));
      QCOMPARE(widget->palette().color(QPalette::Text), QColor(Qt::black));
    }
    QCOMPARE(form_->Edit5.color, clWhite);
    QCOMPARE(form_->Edit5.font.color, clBlack);
  }
};

QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
