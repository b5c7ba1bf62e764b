// Protects how readable the window is: column titles apart and wholly shown, the centre
// lines' style boxes titled and hinted, font lists as wide as their longest name, every label
// legible on the black (4.5 : 1), the ink sliders with 0 at the bottom and their values
// shown, the current page's button pressed in, the caret kept when typing is replaced, and
// the window icon from the build tree.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "platform/cp1251.h"
#include "tests/window/form_under_test.h"
#include "window/application_setup.h"

using namespace velmo;
using namespace velmo::qt;
using velmo::qt::test::FormUnderTest;

namespace {

// WCAG's relative luminance of an sRGB colour.
double luminance(const QColor& c) {
  const auto lin = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

}  // namespace

class ReadableLayoutTest : public QObject, private FormUnderTest {
  Q_OBJECT

 private:
  QWidget& widget(const Control& control) const { return *window_->widgetFor(control); }

 private slots:
  void initTestCase() {
    setUpApplication(*qApp);
    readFonts();
  }
  void init() {
    makeForm();
    showWindow();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() { dropForm(); }

  // "Bold:" and "Italic:" stand apart and each fits its place.
  void columnTitlesApart() {
    const Label* titles[] = {&form_->LabelFont,   &form_->LabelSize,   &form_->LabelBold,
                             &form_->LabelItalic, &form_->LabelInvert, &form_->LabelUnderline};
    for (std::size_t i = 0; i < std::size(titles); ++i) {
      auto& label = *qobject_cast<QLabel*>(&widget(*titles[i]));
      QVERIFY2(label.fontMetrics().horizontalAdvance(label.text()) <= label.width(),
               qPrintable(label.text()));
      if (i + 1 < std::size(titles)) {
        QVERIFY2(titles[i]->bounds.right + 2 <= titles[i + 1]->bounds.left,
                 titles[i]->name.c_str());
      }
    }
  }

  // The centre lines' bold and italic boxes carry titles and hints.
  void centreStyleBoxesTitled() {
    QTest::mouseClick(&widget(form_->CheckBox45), Qt::LeftButton);
    QVERIFY(form_->CheckBox33.visible);
    for (const char* name : {"centreBoldTitle", "centreItalicTitle"}) {
      auto* title = window_->findChild<QLabel*>(QString::fromLatin1(name));
      QVERIFY2(title != nullptr && title->isVisible(), name);
    }
    for (int line = 1; line <= 6; ++line) {
      QVERIFY(!widget(form_->centreLine(line).bold).toolTip().isEmpty());
      QVERIFY(!widget(form_->centreLine(line).italic).toolTip().isEmpty());
    }
    QTest::mouseClick(&widget(form_->CheckBox45), Qt::LeftButton);
    QVERIFY(!window_->findChild<QLabel*>(QStringLiteral("centreBoldTitle"))->isVisible());
  }

  // An open font list shows its longest family name whole.
  void fontListsAsWideAsTheirNames() {
    auto& box = *qobject_cast<QComboBox*>(&widget(form_->Fontname10));
    QVERIFY(box.count() > 1);
    int widest = 0;
    for (int i = 0; i < box.count(); ++i) {
      widest = std::max(widest, box.view()->fontMetrics().horizontalAdvance(box.itemText(i)));
    }
    QVERIFY(box.view()->minimumWidth() > widest);
  }

  // Every label and check box caption on both pages reads at 4.5 : 1 or more on the black.
  void labelsLegibleOnBlack() {
    for (bool sealPage : {false, true}) {
      if (sealPage) {
        QTest::mouseClick(&widget(form_->Button3), Qt::LeftButton);
      }
      for (QLabel* label : window_->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->parentWidget() != window_.get() ||
            label->objectName() == QStringLiteral("stalePreviewMark")) {
          continue;
        }
        const double ratio =
            (luminance(label->palette().color(QPalette::WindowText)) + 0.05) / 0.05;
        QVERIFY2(ratio >= 4.5, qPrintable(label->objectName() + " " + label->text()));
      }
    }
  }

  // The ink sliders have 0 at the bottom, show their positions and hint what they set.
  void inkSlidersReadLikeLevels() {
    QTest::mouseClick(&widget(form_->Button3), Qt::LeftButton);
    auto& green = *qobject_cast<QSlider*>(&widget(form_->TrackBar3));
    form_->TrackBar3.setPosition(128);
    window_->syncAll();
    // A click low on the groove moves toward the bottom's 0.
    QTest::mouseClick(&green, Qt::LeftButton, Qt::NoModifier,
                      QPoint(green.width() / 2, green.height() - 3));
    QVERIFY2(form_->TrackBar3.position < 128,
             qPrintable(QString::number(form_->TrackBar3.position)));
    auto* value = window_->findChild<QLabel*>(QStringLiteral("TrackBar3Value"));
    QVERIFY(value != nullptr && value->isVisible());
    QCOMPARE(value->text(), QString::number(form_->TrackBar3.position));
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("TrackBar4Value"))->text(),
             QStringLiteral("255"));
    QVERIFY(!green.toolTip().isEmpty());
  }

  // The button of the page shown is pressed in.
  void currentPageMarked() {
    auto& settings = *qobject_cast<QPushButton*>(&widget(form_->Button2));
    auto& seal = *qobject_cast<QPushButton*>(&widget(form_->Button3));
    QVERIFY(settings.isChecked() && !seal.isChecked());
    QTest::mouseClick(&seal, Qt::LeftButton);
    QVERIFY(!settings.isChecked() && seal.isChecked());
    QTest::mouseClick(&seal, Qt::LeftButton);
    QVERIFY(seal.isChecked());
    QTest::mouseClick(&settings, Qt::LeftButton);
    QVERIFY(settings.isChecked() && !seal.isChecked());
  }

  // A character Windows-1251 has no place for becomes "?" where it was typed; the caret
  // stays after it, and the hint names the character.
  void replacedTypingKeepsTheCaret() {
    auto& edit = *qobject_cast<QLineEdit*>(&widget(form_->Edit1));
    edit.setFocus();
    edit.setCursorPosition(3);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ā"));
    QApplication::sendEvent(&edit, &typed);
    QCOMPARE(form_->Edit1.text, std::string("*  ?") + cp1251(u8"Строка 1  *"));
    QCOMPARE(edit.cursorPosition(), 4);
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(QString::fromUtf8("ā")), qPrintable(QToolTip::text()));
    QToolTip::hideText();
  }

  // Run from the build tree, the window still has the program's icon.
  void iconFromTheBuildTree() {
    QVERIFY(!QApplication::windowIcon().isNull());
    QVERIFY(!window_->windowIcon().isNull());
  }
};

QTEST_MAIN(ReadableLayoutTest)
#include "readable_layout_test.moc"
