// Protects keyboard use of the real window: Tab and Shift+Tab walk every control a person
// operates on each page, in the form's order, and come round again; Space and Enter press
// buttons; every control with a hint shows it as a tool tip, and one without shows none.
#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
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
using velmo::qt::test::expectedToolTip;
using velmo::qt::test::FormUnderTest;

namespace {

// Whether a person sees the control on the page shown now.
bool onPage(const Control& control) {
  const bool inWindow = control.parent != nullptr || control.bounds.left < TForm1::clientWidth;
  return control.visible && control.enabled && inWindow &&
         (control.parent == nullptr || control.parent->visible);
}

// The Tab stops of the page shown now, by the form's order of controls: every control a
// person operates, an up-down by its two arrows, upper first.
QStringList expectedStops(TForm1& form) {
  QStringList stops;
  for (const Control* control : form.controls()) {
    if (!onPage(*control)) {
      continue;
    }
    const QString name = QString::fromStdString(control->name);
    switch (control->kind) {
      case ControlKind::Edit:
      case ControlKind::SpinEdit:
      case ControlKind::ComboBox:
      case ControlKind::CheckBox:
      case ControlKind::Button:
      case ControlKind::TrackBar:
      case ControlKind::ScrollBar:
      case ControlKind::SpeedButton:
        stops.append(name);
        break;
      case ControlKind::UpDown:
        stops.append({name + " up", name + " down"});
        break;
      default:
        break;
    }
    // The window's own three controls beside "Создать!" follow the export button.
    if (control == &form.Button8) {
      stops.append({QStringLiteral("viewerButton"), QStringLiteral("renderAtOnce"),
                    QStringLiteral("checkButton")});
    }
  }
  return stops;
}

}  // namespace

class KeyboardTest : public QObject, private FormUnderTest {
  Q_OBJECT

 private:
  QWidget& widget(const Control& control) const { return *window_->widgetFor(control); }

  QAbstractButton& arrow(const UpDown& upDown, UpDownButton which) const {
    return qobject_cast<UpDownWidget*>(&widget(upDown))->button(which);
  }

  // The control that holds the keyboard focus, as expectedStops names it.
  QString focusedStop() const {
    QMap<const QWidget*, const Control*> owners;
    for (const Control* control : form_->controls()) {
      owners.insert(window_->widgetFor(*control), control);
    }
    const QWidget* focused = QApplication::focusWidget();
    for (const QWidget* at = focused; at != nullptr; at = at->parentWidget()) {
      if (const Control* control = owners.value(at); control != nullptr) {
        const QString name = QString::fromStdString(control->name);
        if (control->kind != ControlKind::UpDown) {
          return name;
        }
        const auto& upDown = static_cast<const UpDown&>(*control);
        return name + (focused == &arrow(upDown, UpDownButton::Next) ? " up" : " down");
      }
    }
    if (focused != nullptr && focused->window() == window_.get() &&
        !focused->objectName().isEmpty()) {
      return focused->objectName();
    }
    return QStringLiteral("(nothing)");
  }

  // The stops that `key` visits from the first expected one, once round the page and back
  // to the start.
  QStringList walk(Qt::Key key, int count) const {
    QStringList visited;
    for (int step = 0; step < count; ++step) {
      QTest::keyClick(QApplication::focusWidget(), key);
      visited.append(focusedStop());
    }
    return visited;
  }

  void focus(QWidget& target) {
    target.setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), target.focusProxy() ? target.focusProxy() : &target);
  }

  void clickPage(const Button& pageButton) {
    QTest::mouseClick(&widget(pageButton), Qt::LeftButton);
  }

 private slots:
  void initTestCase() { readFonts(); }

  void init() {
    makeForm();
    showWindow();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  void cleanup() { dropForm(); }

  void tabWalksEachPageInFormOrder_data() {
    QTest::addColumn<bool>("sealPage");
    QTest::addColumn<bool>("alternative");
    QTest::newRow("settings, centre picture") << false << false;
    QTest::newRow("settings, centre lines") << false << true;
    QTest::newRow("seal") << true << false;
    QTest::newRow("seal, zoomed with scroll bars") << true << true;
  }

  // Each page in each of its looks: Tab from the first stop visits every stop in order and
  // comes back to the first; Shift+Tab walks the same round backwards.
  void tabWalksEachPageInFormOrder() {
    QFETCH(bool, sealPage);
    QFETCH(bool, alternative);
    if (sealPage) {
      clickPage(form_->Button3);
      if (alternative) {
        QTest::mouseClick(&widget(form_->SpeedButton16), Qt::LeftButton);
        QVERIFY(form_->ScrollBar1.visible);
      }
    } else if (alternative) {
      QTest::mouseClick(&widget(form_->CheckBox45), Qt::LeftButton);
      QVERIFY(form_->Edit10.visible);
    }
    const QStringList expected = expectedStops(*form_);
    QVERIFY(expected.size() > 20);
    QCOMPARE(expected.first(), QStringLiteral("Button2"));
    focus(widget(form_->Button2));
    QStringList forwards = expected.mid(1);
    forwards.append(expected.first());
    QCOMPARE(walk(Qt::Key_Tab, static_cast<int>(expected.size())), forwards);
    QStringList backwards(expected.rbegin(), expected.rend());
    QCOMPARE(walk(Qt::Key_Backtab, static_cast<int>(expected.size())), backwards);
  }

  // Space and Enter press a push button, a speed button and an up-down arrow; Space ticks a
  // check box and Enter leaves it alone.
  void spaceAndEnterPressButtons() {
    focus(widget(form_->Button3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(form_->Button6.visible);  // the seal page
    focus(widget(form_->Button2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(form_->Edit1.visible);  // the settings page again

    focus(widget(form_->SpeedButton4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(form_->SpeedButton4.down);
    QCOMPARE(form_->editTool, 5);
    focus(widget(form_->SpeedButton5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(form_->SpeedButton5.down);
    QVERIFY(!form_->SpeedButton4.down);

    const QString startStar = toQString(form_->Edit9.text);
    focus(arrow(form_->UpDown1, UpDownButton::Next));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(form_->UpDown1.position, 1);
    QVERIFY(toQString(form_->Edit9.text) != startStar);
    focus(arrow(form_->UpDown1, UpDownButton::Previous));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(form_->UpDown1.position, 0);
    QCOMPARE(toQString(form_->Edit9.text), startStar);

    QVERIFY(form_->CheckBox21.checked);
    focus(widget(form_->CheckBox21));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!form_->CheckBox21.checked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!form_->CheckBox21.checked);
  }

  void toolTipsShowTheHints_data() {
    QTest::addColumn<bool>("sealPage");
    QTest::newRow("settings") << false;
    QTest::newRow("seal") << true;
  }

  // A tool-tip request in the middle of each control on the page, sent to the innermost
  // widget there as the pointer would: a hinted control shows its hint, others show nothing.
  void toolTipsShowTheHints() {
    QFETCH(bool, sealPage);
    if (sealPage) {
      clickPage(form_->Button3);
    }
    QTRY_VERIFY(!QToolTip::isVisible());
    std::vector<const Control*> hinted;
    for (const Control* control : form_->controls()) {
      // A control inside another shows the holder's hint (the marker on the sheet).
      if (!onPage(*control) || control->kind == ControlKind::Label || control->parent != nullptr) {
        continue;
      }
      if (!control->hint.empty()) {
        hinted.push_back(control);
        continue;
      }
      // Before any tip shows, so that a tip still fading out cannot hide a stray one.
      requestToolTip(*control);
      QVERIFY2(!QToolTip::isVisible(), control->name.c_str());
    }
    QVERIFY(hinted.size() >= 3);
    for (const Control* control : hinted) {
      requestToolTip(*control);
      QVERIFY2(QToolTip::isVisible(), control->name.c_str());
      QCOMPARE(QToolTip::text(), expectedToolTip(*form_, *control));
    }
    QToolTip::hideText();
  }

 private:
  void requestToolTip(const Control& control) {
    QWidget& shown = widget(control);
    const QPoint middle = shown.rect().center();
    QWidget* inner = shown.childAt(middle);
    QWidget& target = inner != nullptr ? *inner : shown;
    const QPoint at = target.mapFrom(&shown, middle);
    QHelpEvent request(QEvent::ToolTip, at, target.mapToGlobal(at));
    QApplication::sendEvent(&target, &request);
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
