// Protects the window's real dialogs: each has its own Russian title, the design save dialog
// appends ".v61" to a typed name, the load dialog also lists designs saved as "*.vl6", every
// save dialog asks before replacing a file, and Qt's own buttons speak Russian.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "platform/font_catalogue.h"
#include "tests/window/modal_answers.h"
#include "window/application_setup.h"
#include "window/form_window.h"
#include "window/main_form.h"
#include "window/qt_dialogs.h"

using namespace velmo;
using namespace velmo::qt;
using velmo::qt::test::ModalAnswers;
using velmo::qt::test::pressLater;

namespace {

// Types a name into a file dialog opened in `folder` and presses its accept button.
std::function<void(QWidget&)> typeName(const QString& folder, const QString& name) {
  return [folder, name](QWidget& shown) {
    auto& dialog = *qobject_cast<QFileDialog*>(&shown);
    dialog.setDirectory(folder);
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    pressLater(dialog, [&dialog] { QMetaObject::invokeMethod(&dialog, "accept"); });
  };
}

std::function<void(QWidget&)> cancel() {
  return [](QWidget& shown) {
    pressLater(shown, [&shown] { qobject_cast<QDialog*>(&shown)->reject(); });
  };
}

// Answers a message box with the button of `role`, checking it is there.
std::function<void(QWidget&)> answerBox(QMessageBox::StandardButton button) {
  return [button](QWidget& shown) {
    auto* box = qobject_cast<QMessageBox*>(&shown);
    QVERIFY(box != nullptr);
    QAbstractButton* pressed = box->button(button);
    QVERIFY(pressed != nullptr);
    pressLater(*box, [pressed] { pressed->click(); });
  };
}

}  // namespace

class FileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    setUpApplication(*qApp);
    fonts_ = std::make_unique<FontCatalogue>();
  }

  void init() {
    dialogs_ = std::make_unique<QtDialogs>();
    form_ = std::make_unique<TForm1>(*fonts_, *dialogs_);
    window_ = std::make_unique<FormWindow>(describeForm(*form_));
    dialogs_->setParent(window_.get());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(folder_.isValid());
  }

  void cleanup() {
    window_.reset();
    form_.reset();
    dialogs_.reset();
  }

  // "Сохранить" beside "Параметры" through the real dialog: NAME becomes NAME.v61.
  void typedNameBecomesNameV61() {
    ModalAnswers answers;
    answers.add([&](QWidget& shown) {
      auto& dialog = *qobject_cast<QFileDialog*>(&shown);
      QCOMPARE(dialog.defaultSuffix(), QStringLiteral("v61"));
      QCOMPARE(dialog.nameFilters(), QStringList{QStringLiteral("Параметры velmo 0.61 (*.v61)")});
      typeName(folder_.path(), QStringLiteral("NAME"))(shown);
    });
    form_->Button15.click();
    QVERIFY(answers.allUsed());
    QCOMPARE(answers.titles(), QStringList{QStringLiteral("Сохранение параметров")});
    QVERIFY(QFile::exists(folder_.filePath(QStringLiteral("NAME.v61"))));
    QVERIFY(!QFile::exists(folder_.filePath(QStringLiteral("NAME"))));
  }

  // An existing file is replaced only after a yes: a no keeps it and the dialog open.
  void saveAsksBeforeReplacing() {
    const QString path = folder_.filePath(QStringLiteral("old.v61"));
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("keep me");
    }
    ModalAnswers answers;
    answers.add(typeName(folder_.path(), QStringLiteral("old")));
    answers.add([](QWidget& shown) {
      auto* box = qobject_cast<QMessageBox*>(&shown);
      QVERIFY(box != nullptr);
      QVERIFY(box->text().contains(QStringLiteral("old.v61")));
      // Qt's own question, in Russian.
      QVERIFY2(box->text().contains(QStringLiteral("существует")), qPrintable(box->text()));
      answerBox(QMessageBox::No)(shown);
    });
    answers.add(cancel());
    form_->Button15.click();
    QVERIFY(answers.allUsed());
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep me"));
    kept.close();

    ModalAnswers again;
    again.add(typeName(folder_.path(), QStringLiteral("old.v61")));
    again.add(answerBox(QMessageBox::Yes));
    form_->Button15.click();
    QVERIFY(again.allUsed());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(kept.size() > 300);
  }

  // "Загрузить" lists designs of both extensions and loads one saved the old way.
  void loadFindsOldDesigns() {
    const QString old = folder_.filePath(QStringLiteral("earlier.vl6"));
    form_->Edit1.setText("OLD");
    QVERIFY(form_->saveparams(QFile::encodeName(old).toStdString()));
    form_->Edit1.setText("new");
    ModalAnswers answers;
    answers.add([&](QWidget& shown) {
      auto& dialog = *qobject_cast<QFileDialog*>(&shown);
      QCOMPARE(dialog.nameFilters(),
               QStringList{QStringLiteral("Параметры velmo 0.61 (*.v61 *.vl6)")});
      typeName(folder_.path(), QStringLiteral("earlier.vl6"))(shown);
    });
    form_->Button14.click();
    QVERIFY(answers.allUsed());
    QCOMPARE(answers.titles(), QStringList{QStringLiteral("Загрузка параметров")});
    QCOMPARE(form_->Edit1.text, std::string("OLD"));
  }

  // Every other dialog of the window under its own title, with Qt's buttons in Russian.
  void everyDialogHasItsTitle() {
    struct Case {
      const char* title;
      std::function<void()> open;
    };
    const Case cases[] = {
        {"Рисунок в центре", [&] { form_->Button4.click(); }},
        {"Рисунок рамки", [&] { form_->Button9.click(); }},
        {"Сохранение печати", [&] { form_->Button8.click(); }},
        {"Печать", [&] { form_->Button10.click(); }},
    };
    for (const Case& c : cases) {
      ModalAnswers answers;
      QStringList buttonTexts;
      answers.add([&buttonTexts](QWidget& shown) {
        for (const QPushButton* button : shown.findChildren<QPushButton*>()) {
          buttonTexts.append(button->text());
        }
        cancel()(shown);
      });
      c.open();
      QVERIFY2(answers.allUsed(), c.title);
      QCOMPARE(answers.titles(), QStringList{QString::fromUtf8(c.title)});
      QVERIFY2(buttonTexts.contains(QStringLiteral("Отмена")), qPrintable(buttonTexts.join('|')));
    }
  }

 private:
  QTemporaryDir folder_;
  std::unique_ptr<FontCatalogue> fonts_;
  std::unique_ptr<QtDialogs> dialogs_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<FormWindow> window_;
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
