// Protects the real window over the real form: the start page, the page switch, the render
// button refreshing the preview, the fixed window and the hints as tool tips.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/main_window.h"
#include "platform/font_catalogue.h"
#include "platform/symbol_fonts.h"
#include "tests/window/form_under_test.h"
#include "window/convert.h"
#include "window/form_window.h"
#include "window/main_form.h"
#include "window/widgets.h"

using namespace velmo;
using namespace velmo::qt;
using velmo::qt::test::expectedToolTip;
using velmo::qt::test::FormUnderTest;

class MainWindowTest : public QObject, private FormUnderTest {
  Q_OBJECT

 private:
 private slots:
  void initTestCase() { readFonts(); }

  void init() {
    makeForm();
    showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { dropForm(); }

  // Start shows the settings page with the start circle and the Symbol star, no preview.
  void startShowsTheSettingsPage() {
    QLineEdit& edit1 = shown<QLineEdit>(form_->Edit1);
    QVERIFY(edit1.isVisible());
    QCOMPARE(edit1.text(), QString::fromUtf8("*  Строка 1  *"));
    QVERIFY(!shown<BitmapWidget>(form_->Image6).isVisible());
    QVERIFY(!shown<QPushButton>(form_->Button6).isVisible());
    auto& mockUp = shown<BitmapWidget>(form_->Image2);
    QVERIFY(mockUp.isVisible());
    QCOMPARE(mockUp.size(), QSize(154, 154));
    QCOMPARE(mockUp.image(), toQImage(form_->Image2.canvas.bitmap()));
    int circleInLeftColumn = 0;
    for (int y = 0; y < 154; ++y) {
      circleInLeftColumn += mockUp.image().pixel(7, y) == qRgb(0, 0, 0);
    }
    QVERIFY(circleInLeftColumn > 0);
    QCOMPARE(shown<QLineEdit>(form_->Edit9).text(), QString(QChar(0x2217)));
    QVERIFY(dialogs_->messages.empty());
  }

  // The star box draws its star, and the up-down steps it to the next one of the table.
  void starBoxDrawsTheStar() {
    QLineEdit& star = shown<QLineEdit>(form_->Edit9);
    const auto inkInside = [&star] {
      const QImage picture = star.grab().toImage();
      int ink = 0;
      for (int y = 5; y < picture.height() - 5; ++y) {
        for (int x = 5; x < picture.width() - 5; ++x) {
          ink += qGray(picture.pixel(x, y)) < 128;
        }
      }
      return ink;
    };
    QVERIFY(inkInside() > 0);
    QTest::mouseClick(&shown<UpDownWidget>(form_->UpDown1).button(UpDownButton::Next),
                      Qt::LeftButton);
    const char32_t second = symbolCharacter(SymbolFamily::Wingdings, 0xAB);
    QCOMPARE(star.text(), QString::fromUcs4(&second, 1));
    QVERIFY(inkInside() > 0);
  }

  // "Печать" shows the seal page and hides the settings page; "Установки" goes back.
  void pageButtonsSwitchThePages() {
    click(form_->Button3);
    QVERIFY(shown<BitmapWidget>(form_->Image6).isVisible());
    QVERIFY(shown<QPushButton>(form_->Button6).isVisible());
    QVERIFY(!shown<QLineEdit>(form_->Edit1).isVisible());
    QVERIFY(!shown<BitmapWidget>(form_->Image2).isVisible());
    click(form_->Button2);
    QVERIFY(shown<QLineEdit>(form_->Edit1).isVisible());
    QVERIFY(!shown<BitmapWidget>(form_->Image6).isVisible());
  }

  // "Создать!" refreshes the preview widget from the preview model, 200 x 200 and unscaled.
  void createRefreshesThePreview() {
    click(form_->Button3);
    form_->Image6.canvas.bitmap().fill(clRed);
    window_->syncAll();
    auto& preview = shown<BitmapWidget>(form_->Image6);
    QCOMPARE(preview.image().pixel(100, 100), qRgb(255, 0, 0));
    click(form_->Button6);
    QCOMPARE(preview.size(), QSize(200, 200));
    QCOMPARE(preview.image(), toQImage(form_->Image6.canvas.bitmap()));
    QVERIFY(preview.image().pixel(100, 100) != qRgb(255, 0, 0));
  }

  // Zooming shows the scroll bars, whose moves pan the preview widget over the canvas.
  void zoomShowsScrollBarsThatMoveThePreview() {
    click(form_->Button3);
    form_->Image5.canvas.setPixel(284, 384, clBlue);
    QVERIFY(!shown<QScrollBar>(form_->ScrollBar1).isVisible());
    auto& zoom = shown<QToolButton>(form_->SpeedButton16);
    const QImage unzoomedIcon = zoom.icon().pixmap(zoom.iconSize()).toImage();
    QTest::mouseClick(&zoom, Qt::LeftButton);
    QVERIFY(shown<QScrollBar>(form_->ScrollBar1).isVisible());
    QVERIFY(shown<QScrollBar>(form_->ScrollBar2).isVisible());
    QVERIFY(zoom.icon().pixmap(zoom.iconSize()).toImage() != unzoomedIcon);
    auto& preview = shown<BitmapWidget>(form_->Image6);
    QCOMPARE(preview.image().pixel(0, 100), qRgb(0, 0, 255));
    QTest::keyClick(&shown<QScrollBar>(form_->ScrollBar1), Qt::Key_PageDown);
    QCOMPARE(form_->ScrollBar1.position, 334);
    QCOMPARE(preview.image(), toQImage(form_->Image6.canvas.bitmap()));
    QCOMPARE(preview.image().pixel(0, 50), qRgb(0, 0, 255));
  }

  // The mock-up feeds moves and releases to the outline editor: read-outs and a circle.
  void mockUpEditsTheOutline() {
    auto& mockUp = shown<BitmapWidget>(form_->Image2);
    QTest::mouseMove(&mockUp, QPoint(147, 77));
    QCOMPARE(shown<QLabel>(form_->Label16).text(), QString::fromUtf8("Тек. координаты от центра:"));
    QVERIFY(!form_->Label14.caption.empty());
    QCOMPARE(shown<QLabel>(form_->Label14).text(), toQString(form_->Label14.caption));
    auto& circleTool = shown<QToolButton>(form_->SpeedButton4);
    QTest::mouseClick(&circleTool, Qt::LeftButton);
    QVERIFY(circleTool.isChecked());
    QCOMPARE(form_->editTool, 5);
    QTest::mouseMove(&mockUp, QPoint(147, 77));
    QCOMPARE(mockUp.image(), toQImage(form_->Image2.canvas.bitmap()));
    QTest::mouseClick(&mockUp, Qt::LeftButton, {}, QPoint(147, 77));
    QCOMPARE(form_->releaseX, 147);
    QCOMPARE(form_->releaseY, 77);
    QCOMPARE(form_->outline.shapeKind, 5);
    QTest::mouseClick(&mockUp, Qt::RightButton, {}, QPoint(20, 30));
    QCOMPARE(form_->releaseX, 20);
    QCOMPARE(form_->releaseY, 30);
  }

  // A release on the sheet places the marker's centre there, inside the panel.
  void sheetPlacesTheMarker() {
    click(form_->Button3);
    auto& sheet = shown<PanelWidget>(form_->Panel1);
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(30, 40));
    QCOMPARE(form_->Shape2.bounds.left, 23);
    QCOMPARE(form_->Shape2.bounds.top, 33);
    auto& marker = shown<ShapeWidget>(form_->Shape2);
    QCOMPARE(marker.parentWidget(), &sheet);
    QCOMPARE(marker.geometry(), QRect(23, 33, 14, 14));
  }

  // The window is the form's fixed 632 x 453 client area with the program's name and version.
  void windowIsFixedAndNamed() {
    QCOMPARE(window_->size(), QSize(632, 453));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QCOMPARE(window_->windowTitle(), QString("Velmo 0.62"));
  }

  // Every control's hint is its widget's tool tip, on both pages.
  void toolTipsAreTheHints() {
    int hinted = 0;
    for (const Control* control : form_->controls()) {
      QCOMPARE(window_->widgetFor(*control)->toolTip(), expectedToolTip(*form_, *control));
      hinted += !control->hint.empty();
    }
    QVERIFY(hinted > 10);
    QCOMPARE(shown<QPushButton>(form_->Button3).toolTip(),
             QString::fromUtf8("Создание и редактирование печати"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
