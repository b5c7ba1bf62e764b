// Protects "Проверка" in the window and the viewer's keys: the start design's findings listed
// for the chosen rules, a chosen finding marked at its place in "Просмотр" and on the preview,
// the zoom keys (+, -, 0, 1) and Escape, and true size by a resolution measured with a ruler and
// kept in the user's settings. VELMO_LOOK_DIR=<folder> saves the marked views there as PNG.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include "tests/window/form_under_test.h"
#include "window/check_panel.h"
#include "window/seal_viewer.h"
#include "window/window_commands.h"

using namespace velmo;
using namespace velmo::qt;
using velmo::qt::test::FormUnderTest;

class CheckPanelTest : public QObject, private FormUnderTest {
  Q_OBJECT

 private:
  QWidget& widget(const Control& control) const { return *window_->widgetFor(control); }
  WindowCommands& commands() const {
    return *window_->findChild<WindowCommands*>(QStringLiteral("windowCommands"));
  }
  void look(QWidget& shown, const char* name) {
    const QByteArray folder = qgetenv("VELMO_LOOK_DIR");
    if (!folder.isEmpty()) {
      shown.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/") +
                        QString::fromLatin1(name) + QStringLiteral(".png"));
    }
  }
  int rowOf(const QListWidget& list, const QString& start) const {
    for (int row = 0; row < list.count(); ++row) {
      if (list.item(row)->text().startsWith(start)) {
        return row;
      }
    }
    return -1;
  }

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    readFonts();
  }
  void init() {
    QSettings(QStringLiteral("Velmo"), QStringLiteral("velmo")).clear();
    makeForm();
    showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTest::mouseClick(&widget(form_->Button3), Qt::LeftButton);
    QTest::mouseClick(&widget(form_->Button6), Qt::LeftButton);
  }
  void cleanup() { dropForm(); }

  // The button on the seal page opens "Проверка" with the start design checked under the
  // state seal's rules; choosing the rim's finding marks the rim in both views.
  void findingsAreListedAndMarked() {
    auto* button = window_->findChild<QToolButton*>(QStringLiteral("checkButton"));
    QVERIFY(button != nullptr && button->isVisible());
    QVERIFY(!button->toolTip().isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    CheckPanel* panel = commands().checks();
    QVERIFY(panel != nullptr && panel->isVisible());
    QCOMPARE(panel->windowTitle(), QStringLiteral("Проверка"));
    auto* list = panel->findChild<QListWidget*>(QStringLiteral("checkFindings"));
    QCOMPARE(list->count(), static_cast<int>(panel->findings().size()));
    const int diameter = rowOf(*list, QStringLiteral("Печать 38,1"));
    const int rim = rowOf(*list, QStringLiteral("Ободок шириной"));
    QVERIFY(diameter >= 0);
    QVERIFY(rim >= 0);

    list->setCurrentRow(rim);
    SealViewer* viewer = commands().viewer();
    QVERIFY(viewer != nullptr && viewer->isVisible());
    const QPointF place = CheckPanel::canvasPoint(panel->findings()[static_cast<std::size_t>(rim)]);
    QCOMPARE(viewer->view().mark(), std::optional<QPointF>(place));
    // The rim lies 19 mm (349 pixels) from the centre.
    QVERIFY(std::abs(std::hypot(place.x() - 384, place.y() - 384) - 349) < 6);
    auto* mark = widget(form_->Image6).findChild<QLabel*>(QStringLiteral("previewFindingMark"));
    QVERIFY(mark != nullptr && mark->isVisible());
    const QPoint markCentre = mark->geometry().center();
    QVERIFY(std::abs(markCentre.x() - place.x() * 200 / 768) <= 2);
    QVERIFY(std::abs(markCentre.y() - place.y() * 200 / 768) <= 2);
    look(*viewer, "viewer-rim");
    look(*window_, "window-rim");
    look(*panel, "check-panel");

    // Other rules, other findings; the mark goes until one is chosen.
    auto* rules = panel->findChild<QComboBox*>(QStringLiteral("checkRules"));
    rules->setCurrentIndex(rules->findData(QStringLiteral("polymer")));
    QVERIFY(rowOf(*list, QStringLiteral("Просвет шириной")) >= 0);
    QVERIFY(rowOf(*list, QStringLiteral("Ободок")) < 0);
    QVERIFY(!viewer->view().mark());
    QVERIFY(!mark->isVisible());
  }

  // An open panel checks every new seal: a ring line made too long is found after "Создать!".
  void followsEveryNewSeal() {
    commands().showChecks();
    CheckPanel& panel = *commands().checks();
    auto* list = panel.findChild<QListWidget*>(QStringLiteral("checkFindings"));
    QVERIFY(rowOf(*list, QStringLiteral("Кольцо 1: буквы налезают")) < 0);
    QTest::keyClicks(&widget(form_->Edit1), QString(80, QLatin1Char('W')));
    QTest::mouseClick(&widget(form_->Button6), Qt::LeftButton);
    QVERIFY(rowOf(*list, QStringLiteral("Кольцо 1: буквы налезают")) >= 0);
  }

  // + and - zoom by a quarter, 0 shows the whole seal, 1 is 1:1, Escape closes.
  void viewerKeys() {
    commands().showViewer();
    SealViewer& viewer = *commands().viewer();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    ZoomView& view = viewer.view();
    QTest::keyClick(&viewer, Qt::Key_1);
    QCOMPARE(view.zoom(), 1.0);
    QTest::keyClick(&view, Qt::Key_Plus);
    QCOMPARE(view.zoom(), 1.25);
    QTest::keyClick(&view, Qt::Key_Minus);
    QTest::keyClick(&view, Qt::Key_Minus);
    QCOMPARE(view.zoom(), 0.8);
    QTest::keyClick(&view, Qt::Key_0);
    QVERIFY(view.fitting());
    QCOMPARE(view.zoom(), std::min(view.width(), view.height()) / 768.0);
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!viewer.isVisible());
  }

  // A resolution measured with a ruler is kept and used for true size; forgetting it goes back
  // to the screen's own.
  void trueSizeByTheMeasuredScreen() {
    commands().showViewer();
    SealViewer& viewer = *commands().viewer();
    const double reported = viewer.screen()->physicalDotsPerInch();
    QCOMPARE(viewer.trueSizeZoom(), reported / 466.0);
    // The user measured the 400-pixel bar as 80 mm: 127 dots per inch.
    SealViewer::setMeasuredDotsPerInch(SealViewer::rulerBarPixels * 25.4 / 80.0);
    QCOMPARE(SealViewer::measuredDotsPerInch(), std::optional<double>(127.0));
    QCOMPARE(viewer.trueSizeZoom(), 127.0 / 466.0);
    QCOMPARE(QSettings(QStringLiteral("Velmo"), QStringLiteral("velmo"))
                 .value(QStringLiteral("viewer/measuredDotsPerInch"))
                 .toDouble(),
             127.0);
    SealViewer::setMeasuredDotsPerInch(std::nullopt);
    QCOMPARE(viewer.trueSizeZoom(), reported / 466.0);
  }
};

QTEST_MAIN(CheckPanelTest)
#include "check_panel_test.moc"
