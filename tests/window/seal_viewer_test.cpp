// Protects the large view of the seal: opened by a double click on the preview and by its
// button, titled "Просмотр" and resizable; its zooms (fit, 1:1, 2:1, 4:1, true size), the
// wheel zooming about the pointer, dragging to pan, the smooth reduction that keeps a thin
// white line visible, and following every change of the working canvas.
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "tests/window/form_under_test.h"
#include "window/convert.h"
#include "window/seal_viewer.h"
#include "window/window_commands.h"

using namespace velmo;
using namespace velmo::qt;
using velmo::qt::test::FormUnderTest;

class SealViewerTest : public QObject, private FormUnderTest {
  Q_OBJECT

 private:
  QWidget& widget(const Control& control) const { return *window_->widgetFor(control); }
  SealViewer* viewer() const {
    return window_->findChild<WindowCommands*>(QStringLiteral("windowCommands"))->viewer();
  }
  void openSealPage() { QTest::mouseClick(&widget(form_->Button3), Qt::LeftButton); }

 private slots:
  void initTestCase() { readFonts(); }
  void init() {
    makeForm();
    showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    openSealPage();
    QTest::mouseClick(&widget(form_->Button6), Qt::LeftButton);
  }
  void cleanup() { dropForm(); }

  // A double click on the preview opens the view of the whole canvas; so does the button.
  void opensFromPreviewAndButton() {
    QVERIFY(viewer() == nullptr || !viewer()->isVisible());
    QTest::mouseDClick(&widget(form_->Image6), Qt::LeftButton);
    QVERIFY(viewer() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(viewer()));
    QCOMPARE(viewer()->windowTitle(), QStringLiteral("Просмотр"));
    QCOMPARE(viewer()->view().image(), toQImage(form_->Image5.canvas.bitmap()));
    QVERIFY(viewer()->minimumSize() != viewer()->maximumSize());
    viewer()->close();
    auto* button = window_->findChild<QToolButton*>(QStringLiteral("viewerButton"));
    QVERIFY(button != nullptr && button->isVisible());
    QVERIFY(!button->toolTip().isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(viewer()->isVisible());
  }

  // Each zoom button gives its scale; fit shows the whole 768-pixel seal in the view, and
  // true size is the screen's physical resolution over the seal's 466 pixels per inch.
  void zoomButtons() {
    QTest::mouseDClick(&widget(form_->Image6), Qt::LeftButton);
    SealViewer& shown = *viewer();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    ZoomView& view = shown.view();
    const auto press = [&](const char* name) {
      auto* button = shown.findChild<QPushButton*>(QString::fromLatin1(name));
      QVERIFY2(button != nullptr, name);
      QTest::mouseClick(button, Qt::LeftButton);
    };
    press("zoom2");
    QCOMPARE(view.zoom(), 2.0);
    press("zoom4");
    QCOMPARE(view.zoom(), 4.0);
    press("zoom1");
    QCOMPARE(view.zoom(), 1.0);
    // At 1:1 the view's centre still shows the image's centre.
    const QPointF centre = view.imagePointAt(QPointF(view.width() / 2.0, view.height() / 2.0));
    QVERIFY(std::abs(centre.x() - 384) < 1 && std::abs(centre.y() - 384) < 1);
    press("trueSize");
    QCOMPARE(view.zoom(), shown.screen()->physicalDotsPerInch() / 466.0);
    press("zoomToFit");
    QCOMPARE(view.zoom(), std::min(view.width(), view.height()) / 768.0);
    shown.resize(shown.width() + 200, shown.height() + 200);
    QTRY_COMPARE(view.zoom(), std::min(view.width(), view.height()) / 768.0);
  }

  // The wheel zooms about the pointer (the image point under it stays) and dragging moves
  // the picture with the pointer.
  void wheelAndDrag() {
    ZoomView view;
    view.resize(400, 300);
    view.setImage(toQImage(form_->Image5.canvas.bitmap()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setZoom(1.0);
    const QPointF pointer(120, 80);
    const QPointF held = view.imagePointAt(pointer);
    QWheelEvent wheel(pointer, view.mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    QCOMPARE(view.zoom(), 1.25);
    QVERIFY(std::abs(view.imagePointAt(pointer).x() - held.x()) < 1e-9);
    QVERIFY(std::abs(view.imagePointAt(pointer).y() - held.y()) < 1e-9);

    const QPointF before = view.offset();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mouseMove(&view, QPoint(230, 110));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(230, 110));
    QCOMPARE(view.offset(), before + QPointF(30, -40));
  }

  // Below 1:1 a one-pixel white line through black stays visible (grey), where dropping
  // pixels or keeping ink only would lose it.
  void reductionKeepsThinLines() {
    QImage image(768, 768, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < 768; ++y) {
      image.setPixel(301, y, qRgb(255, 255, 255));
    }
    ZoomView view;
    view.resize(300, 300);
    view.setImage(image);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setZoom(0.25);
    const QImage shown = view.grab().toImage();
    const int column = static_cast<int>(view.offset().x() + 301 * 0.25);
    const int row = static_cast<int>(view.offset().y() + 384 * 0.25);
    int lighter = 0;
    for (int x = column - 2; x <= column + 2; ++x) {
      lighter += qGray(shown.pixel(x, row)) > 20;
    }
    QVERIFY(lighter >= 1);
    QCOMPARE(qGray(shown.pixel(column + 20, row)), 0);
  }

  // The view shows the canvas after every change: an effect, undo, a new render.
  void followsTheCanvas() {
    QTest::mouseDClick(&widget(form_->Image6), Qt::LeftButton);
    const QImage rendered = viewer()->view().image();
    QTest::mouseClick(&widget(form_->Button11), Qt::LeftButton);
    QCOMPARE(viewer()->view().image(), toQImage(form_->Image5.canvas.bitmap()));
    QVERIFY(viewer()->view().image() != rendered);
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(viewer()->view().image(), rendered);
  }
};

QTEST_MAIN(SealViewerTest)
#include "seal_viewer_test.moc"
