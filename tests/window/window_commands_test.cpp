// Protects what the window does around its controls: the focus at start, the keyboard
// commands from whichever control has the focus, undo and redo by keys (typing as one step
// per pause, a text box's own undo not taking the keys), the question before unsaved work
// is closed away, the mark on a stale preview and "Сразу".
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <sys/stat.h>

#include "platform/cp1251.h"
#include "tests/window/form_under_test.h"
#include "tests/window/modal_answers.h"
#include "window/qt_settings.h"
#include "window/window_commands.h"

using namespace velmo;
using namespace velmo::qt;
using velmo::qt::test::FormUnderTest;
using velmo::qt::test::ModalAnswers;
using velmo::qt::test::pressLater;

namespace {

// The keys as a person presses them: to the widget with the focus, or to the active window
// when a closed message box left the focus nowhere.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) {
    target = QApplication::activeWindow();
  }
  QVERIFY(target != nullptr);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Answers the close question with the button captioned `caption`, after checking it.
std::function<void(QWidget&)> answerClose(const QString& caption) {
  return [caption](QWidget& shown) {
    auto* box = qobject_cast<QMessageBox*>(&shown);
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), QStringLiteral("Сохранить изменения?"));
    QStringList captions;
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      captions.append(button->text());
      if (button->text() == caption) {
        chosen = button;
      }
    }
    captions.sort();
    QCOMPARE(captions, (QStringList{QStringLiteral("Не сохранять"), QStringLiteral("Отмена"),
                                    QStringLiteral("Сохранить")}));
    QVERIFY(chosen != nullptr);
    pressLater(*box, [chosen] { chosen->click(); });
  };
}

}  // namespace

class WindowCommandsTest : public QObject, private FormUnderTest {
  Q_OBJECT

 private:
  QWidget& widget(const Control& control) const { return *window_->widgetFor(control); }
  WindowCommands& commands() const {
    return *window_->findChild<WindowCommands*>(QStringLiteral("windowCommands"));
  }
  std::string exportedSeal() {
    const std::string path = folder_.filePath(QStringLiteral("seal.bmp")).toStdString();
    form_->savebmp(path);
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
  }
  void openSealPage() { QTest::mouseClick(&widget(form_->Button3), Qt::LeftButton); }
  void startOver() {
    dropForm();
    makeForm();
    showWindow();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    programSettings().clear();
    readFonts();
  }

  void init() {
    makeForm();
    showWindow();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  void cleanup() { dropForm(); }

  // At start the keyboard is in the first ring line, ready for typing.
  void focusStartsInTheFirstRingLine() {
    QCOMPARE(QApplication::focusWidget(), &widget(form_->Edit1));
    QTest::keyClicks(QApplication::focusWidget(), "X");
    QCOMPARE(form_->Edit1.text, cp1251(u8"*  Строка 1  *X"));
  }

  void shortcutsWorkFromAnyFocus_data() {
    QTest::addColumn<QString>("focusedControl");
    QTest::newRow("ring line") << "Edit1";
    QTest::newRow("size box") << "SpinEdit1";
    QTest::newRow("button") << "Button1";
    QTest::newRow("font box") << "FontName1";
  }

  // Each command's keys do its work whichever control holds the focus, and the control's
  // tool tip names them.
  void shortcutsWorkFromAnyFocus() {
    QFETCH(QString, focusedControl);
    for (Control* control : form_->controls()) {
      if (QString::fromStdString(control->name) == focusedControl) {
        widget(*control).setFocus(Qt::OtherFocusReason);
      }
    }
    const auto lastTitle = [this] {
      return dialogs_->titles.empty() ? std::string() : cp1251ToUtf8(dialogs_->titles.back());
    };
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(lastTitle(), std::string("Сохранение параметров"));
    press(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lastTitle(), std::string("Загрузка параметров"));
    press(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(lastTitle(), std::string("Сохранение печати"));
    press(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(dialogs_->printRequests, 1);
    const Bitmap blank = form_->Image5.canvas.bitmap();
    press(Qt::Key_F5);
    QVERIFY(!(form_->Image5.canvas.bitmap() == blank));
    QVERIFY(form_->history.canUndo());
    for (const auto& [control, keys] :
         {std::pair<Control*, const char*>{&form_->Button15, "Ctrl+S"},
          {&form_->Button14, "Ctrl+O"},
          {&form_->Button6, "F5"},
          {&form_->Button8, "Ctrl+E"},
          {&form_->Button10, "Ctrl+P"}}) {
      QVERIFY2(widget(*control).toolTip().endsWith(QStringLiteral("(%1)").arg(keys)), keys);
    }
    press(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window_->isVisible());
  }

  // F5 draws the seal as "Создать!" does, from the settings page too.
  void f5Renders() {
    const Bitmap before = form_->Image5.canvas.bitmap();
    press(Qt::Key_F5);
    QVERIFY(!(form_->Image5.canvas.bitmap() == before));
    const Bitmap drawn = form_->Image5.canvas.bitmap();
    form_->Button6Click();
    QVERIFY(form_->Image5.canvas.bitmap() == drawn);
  }

  // Typing is one step per pause; Ctrl+Z takes back the typing even with the focus in the
  // box, and Ctrl+Shift+Z and Ctrl+Y bring it again.
  void typingUndoesPerPause() {
    const std::string start = form_->Edit1.text;
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    QTest::qWait(WindowCommands::typingPauseMs + 300);
    QTest::keyClicks(QApplication::focusWidget(), "cd");
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form_->Edit1.text, start + "ab");
    QCOMPARE(qobject_cast<QLineEdit*>(&widget(form_->Edit1))->text(), toQString(start + "ab"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form_->Edit1.text, start);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form_->Edit1.text, start + "ab");
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form_->Edit1.text, start + "abcd");
    QVERIFY(!form_->history.canRedo());
  }

  // A table of steps by mouse and keys, undone and redone by keys: design and seal (as the
  // BMP export writes it) come back exactly each time.
  void undoRedoStepsByKeys() {
    struct Step {
      const char* name;
      std::function<void()> act;
    };
    const Step steps[] = {
        {"bold", [&] { QTest::mouseClick(&widget(form_->CheckBox1), Qt::LeftButton); }},
        {"clear", [&] { QTest::mouseClick(&widget(form_->Button1), Qt::LeftButton); }},
        {"page and render",
         [&] {
           openSealPage();
           QTest::mouseClick(&widget(form_->Button6), Qt::LeftButton);
         }},
        {"auto", [&] { QTest::mouseClick(&widget(form_->Button11), Qt::LeftButton); }},
        {"smear", [&] { QTest::mouseClick(&widget(form_->Button12), Qt::LeftButton); }},
        {"scratch", [&] { QTest::mouseClick(&widget(form_->Button13), Qt::LeftButton); }},
    };
    std::vector<std::pair<DesignRecord, std::string>> seen{{form_->designRecord(), exportedSeal()}};
    for (const Step& step : steps) {
      step.act();
      seen.emplace_back(form_->designRecord(), exportedSeal());
    }
    widget(form_->Button6).setFocus(Qt::OtherFocusReason);
    for (std::size_t i = std::size(steps); i-- > 0;) {
      press(Qt::Key_Z, Qt::ControlModifier);
      QVERIFY2(form_->designRecord() == seen[i].first, steps[i].name);
      QVERIFY2(exportedSeal() == seen[i].second, steps[i].name);
    }
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      press(Qt::Key_Y, Qt::ControlModifier);
      QVERIFY2(form_->designRecord() == seen[i + 1].first, steps[i].name);
      QVERIFY2(exportedSeal() == seen[i + 1].second, steps[i].name);
    }
  }

  // Closing without a change asks nothing; after one it asks, and "Отмена" and a save that
  // did not happen keep the window; "Не сохранять" closes. Ctrl+Q asks the same.
  void closingAsksAfterAChange() {
    QVERIFY(window_->close());

    startOver();
    QTest::keyClicks(QApplication::focusWidget(), "x");
    {
      ModalAnswers answers;
      answers.add(answerClose(QStringLiteral("Отмена")));
      QVERIFY(!window_->close());
      QVERIFY(answers.allUsed());
      QVERIFY(window_->isVisible());
    }
    {
      ModalAnswers answers;
      answers.add(answerClose(QStringLiteral("Сохранить")));
      window_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window_.get()));
      press(Qt::Key_Q, Qt::ControlModifier);
      QVERIFY(answers.allUsed());
      QCOMPARE(cp1251ToUtf8(dialogs_->titles.back()), std::string("Сохранение параметров"));
      QVERIFY(window_->isVisible());
    }
    {
      ModalAnswers answers;
      answers.add(answerClose(QStringLiteral("Не сохранять")));
      window_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window_.get()));
      press(Qt::Key_Q, Qt::ControlModifier);
      QVERIFY(answers.allUsed());
      QVERIFY(!window_->isVisible());
    }
  }

  // A design saved, or given at start, is no change: closing then asks nothing.
  void savedOrStartedDesignClosesQuietly() {
    const std::string path = folder_.filePath(QStringLiteral("d.v61")).toStdString();
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QVERIFY(form_->saveparams(path));
    QVERIFY(window_->close());

    dropForm();
    dialogs_ = std::make_unique<test::AnsweringDialogs>(false);
    form_ = std::make_unique<TForm1>(*fonts_, *dialogs_, path);
    showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(form_->Edit1.text, cp1251(u8"*  Строка 1  *x"));
    QVERIFY(window_->close());
  }

  // The preview carries a mark while the design differs from the one it was drawn from.
  void stalePreviewIsMarked() {
    openSealPage();
    auto* mark = window_->findChild<QLabel*>(QStringLiteral("stalePreviewMark"));
    QVERIFY(mark != nullptr);
    QVERIFY(!mark->isVisible());
    press(Qt::Key_F5);
    QVERIFY(!mark->isVisible());
    QTest::mouseClick(&widget(form_->CheckBox47), Qt::LeftButton);
    QVERIFY(mark->isVisible());
    QVERIFY(!mark->toolTip().isEmpty());
    QTest::mouseClick(&widget(form_->Button11), Qt::LeftButton);
    QVERIFY(mark->isVisible());
    press(Qt::Key_F5);
    QVERIFY(!mark->isVisible());
    QTest::mouseClick(&widget(form_->CheckBox47), Qt::LeftButton);
    QVERIFY(mark->isVisible());
    press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!mark->isVisible());
  }

  // "Сразу" is off at first, is kept as a user setting, and when on draws the seal anew after
  // each design change, the effects dropped, as "Создать!" does.
  void renderAtOnceDrawsAfterEachChange() {
    openSealPage();
    auto* atOnce = window_->findChild<QCheckBox*>(QStringLiteral("renderAtOnce"));
    QVERIFY(atOnce != nullptr);
    QVERIFY(atOnce->isVisible());
    QCOMPARE(atOnce->text(), QStringLiteral("Сразу"));
    QVERIFY(!atOnce->isChecked());
    press(Qt::Key_F5);
    QTest::mouseClick(&widget(form_->Button11), Qt::LeftButton);
    QTest::mouseClick(atOnce, Qt::LeftButton);
    QVERIFY(atOnce->isChecked());
    QVERIFY(renderAtOnceSetting());
    QTest::mouseClick(&widget(form_->CheckBox47), Qt::LeftButton);
    const Bitmap shown = form_->Image5.canvas.bitmap();
    form_->Button6Click();
    QVERIFY2(form_->Image5.canvas.bitmap() == shown, "the seal is not the fresh render");
    QVERIFY(!window_->findChild<QLabel*>(QStringLiteral("stalePreviewMark"))->isVisible());

    startOver();
    openSealPage();
    QVERIFY(window_->findChild<QCheckBox*>(QStringLiteral("renderAtOnce"))->isChecked());
    window_->findChild<QCheckBox*>(QStringLiteral("renderAtOnce"))->click();
    QVERIFY(!renderAtOnceSetting());
  }

  // A field the seal does not read (here the print resolution) draws nothing anew with
  // "Сразу" on: the ageing stays and the preview stays current.
  void renderAtOnceLeavesWhatTheSealDoesNotRead() {
    openSealPage();
    press(Qt::Key_F5);
    QTest::mouseClick(&widget(form_->Button11), Qt::LeftButton);
    const Bitmap aged = form_->Image5.canvas.bitmap();
    auto* atOnce = window_->findChild<QCheckBox*>(QStringLiteral("renderAtOnce"));
    atOnce->click();
    QWidget& resolution = widget(form_->SpinEdit17);
    resolution.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&resolution, Qt::Key_Up);
    commands().settleTyping();
    QCOMPARE(form_->SpinEdit17.value(), 361);
    QVERIFY2(form_->Image5.canvas.bitmap() == aged, "the ageing was thrown away");
    QVERIFY(!window_->findChild<QLabel*>(QStringLiteral("stalePreviewMark"))->isVisible());
    atOnce->click();
  }

  // The title names the design and shows an unsaved change.
  void titleNamesTheDesignAndItsChange() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Velmo 0.62"));
    QTest::keyClicks(&widget(form_->Edit1), "X");
    commands().settleTyping();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Без имени* — Velmo 0.62"));
    const QString saved = folder_.filePath(QStringLiteral("office.v61"));
    window_->run([&] { form_->saveparams(saved.toStdString()); });
    QCOMPARE(window_->windowTitle(), QStringLiteral("office.v61 — Velmo 0.62"));
    QTest::keyClicks(&widget(form_->Edit1), "Y");
    commands().settleTyping();
    QCOMPARE(window_->windowTitle(), QStringLiteral("office.v61* — Velmo 0.62"));
  }

  // The settings an earlier version kept in its second folder are taken over once: a key the
  // settings file lacks comes across, one it holds stays, and the old file goes.
  void earlierSettingsAreTakenOverOnce() {
    programSettings().clear();
    QSettings earlier(QStringLiteral("Velmo"), QStringLiteral("velmo"));
    earlier.setValue(QStringLiteral("render/atOnce"), true);
    earlier.setValue(QStringLiteral("printing/sharp"), QStringLiteral("0"));
    earlier.sync();
    const QString earlierFile = earlier.fileName();
    QVERIFY(QFile::exists(earlierFile));
    programSettings().setValue(QStringLiteral("printing/sharp"), QStringLiteral("1"));
    takeOverEarlierSettings();
    QVERIFY(!QFile::exists(earlierFile));
    QVERIFY(renderAtOnceSetting());
    QCOMPARE(programSettings().value(QStringLiteral("printing/sharp")).toString(),
             QStringLiteral("1"));
    takeOverEarlierSettings();
    QVERIFY(renderAtOnceSetting());
    programSettings().clear();
  }

  // A FIFO in the settings file's place is passed over at once (opened, it would wait for a
  // writer for ever): the settings then last for the run only.
  void settingsInAFifoArePassedOver() {
    const QString file = programSettings().fileName();
    programSettings().clear();
    QVERIFY(QFile::remove(file) || !QFile::exists(file));
    QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    QVERIFY(!renderAtOnceSetting());
    programSettings().setValue(QStringLiteral("render/atOnce"), true);
    QVERIFY(QFile::remove(file));
  }

 private:
  QTemporaryDir folder_;
};

QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
