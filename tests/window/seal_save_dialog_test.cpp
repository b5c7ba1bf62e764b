// Protects "Сохранить" in the real dialogs: the type chosen in Qt's file dialog decides the
// format and extension of the file written, the options dialog's answers reach the file, and
// they are proposed again by the next run of the program through the user's settings.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/main_window.h"
#include "picture/picture_decoder.h"
#include "platform/font_catalogue.h"
#include "window/picture_options_dialog.h"
#include "window/qt_dialogs.h"
#include "window/qt_settings.h"

using velmo::FontCatalogue;
using velmo::TForm1;
using velmo::qt::QtDialogs;
using velmo::qt::QtSettings;

namespace {

// Runs `answer` on the modal dialog of class Dialog once it is shown.
template <class Dialog>
void whenShown(std::function<void(Dialog&)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(*dialog);
    }
  });
  timer->start();
}

// Chooses the type at `type` in the file dialog as a user does, and a bare name.
void chooseTypeAndName(QFileDialog& dialog, const QString& folder, int type, const QString& name) {
  dialog.setDirectory(folder);
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  QVERIFY(types != nullptr);
  types->setCurrentIndex(type);
  // What the combo box tells when a user picks a type.
  emit types->activated(type);
  emit types->textActivated(types->itemText(type));
  auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(nameEdit != nullptr);
  nameEdit->setText(name);
  QMetaObject::invokeMethod(&dialog, "accept");
}

}  // namespace

class SealSaveDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    fonts_ = std::make_unique<FontCatalogue>();
  }

  // PNG chosen and a bare name typed: "seal.png" comes back with the PNG's place among the
  // types, and so for each type.
  void chosenTypeGivesTheExtension() {
    const QStringList extensions = {"bmp", "png", "svg", "pdf"};
    for (int type = 0; type < extensions.size(); ++type) {
      QtDialogs dialogs;
      QString shownTitle;
      whenShown<QFileDialog>([&](QFileDialog& dialog) {
        shownTitle = dialog.windowTitle();
        chooseTypeAndName(dialog, folder_.path(), type, "seal");
      });
      const auto chosen = dialogs.saveFileOfType("\xd1\xee\xf5\xf0\xe0\xed\xe5\xed\xe8\xe5",
                                                 "BMP|*.bmp|PNG|*.png|SVG|*.svg|PDF|*.pdf", "bmp");
      QVERIFY(chosen.has_value());
      QCOMPARE(shownTitle, QStringLiteral("Сохранение"));
      QCOMPARE(chosen->type, type);
      QCOMPARE(QString::fromStdString(chosen->name),
               QDir(folder_.path()).filePath("seal." + extensions[type]));
    }
  }

  // The question before replacing a file asks about the name with the chosen type's
  // extension: with "seal.png" there, PNG chosen and "seal" typed, it is asked, and a "no"
  // followed by a cancel gives nothing.
  void replacingAsksAboutTheNameWithItsExtension() {
    const QString existing = QDir(folder_.path()).filePath("seal.png");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QtDialogs dialogs;
    bool asked = false;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
      whenShown<QMessageBox>([&](QMessageBox& question) {
        asked = question.text().contains(QStringLiteral("seal.png"));
        question.button(QMessageBox::No) ? question.button(QMessageBox::No)->click()
                                         : question.reject();
        QMetaObject::invokeMethod(&dialog, "reject", Qt::QueuedConnection);
      });
      chooseTypeAndName(dialog, folder_.path(), 1, "seal");
    });
    QVERIFY(!dialogs.saveFileOfType("Title", "BMP|*.bmp|PNG|*.png", "bmp").has_value());
    QVERIFY(asked);
    QVERIFY(QFile::remove(existing));
  }

  // The whole "Сохранить": PNG at 932 dpi, mirrored, written as seal.png of 1536 pixels; the
  // next run's options dialog proposes the same, and its cancel writes nothing.
  void optionsReachTheFileAndAreRemembered() {
    const QString png = QDir(folder_.path()).filePath("remembered.png");
    {
      QtDialogs dialogs;
      TForm1 form(*fonts_, dialogs);
      QtSettings settings;
      form.setUserSettings(settings);
      whenShown<QFileDialog>([&](QFileDialog& dialog) {
        whenShown<velmo::qt::PictureOptionsDialog>([](velmo::qt::PictureOptionsDialog& options) {
          QCOMPARE(options.options(), (velmo::UserDialogs::PictureOptions{1, false, false}));
          options.findChild<QComboBox*>()->setCurrentIndex(1);
          options.findChildren<QCheckBox*>().constFirst()->setChecked(true);
          options.accept();
        });
        chooseTypeAndName(dialog, folder_.path(), 1, "remembered");
      });
      form.Button8Click();
    }
    const velmo::Result<velmo::Bitmap> written = velmo::loadPicture(png.toStdString());
    QVERIFY(written.ok());
    QCOMPARE(written.value().width(), 1536);
    QVERIFY(QFile::remove(png));
    {
      QtDialogs dialogs;
      TForm1 form(*fonts_, dialogs);
      QtSettings settings;
      form.setUserSettings(settings);
      whenShown<QFileDialog>([&](QFileDialog& dialog) {
        whenShown<velmo::qt::PictureOptionsDialog>([](velmo::qt::PictureOptionsDialog& options) {
          QCOMPARE(options.options(), (velmo::UserDialogs::PictureOptions{2, true, false}));
          options.reject();
        });
        chooseTypeAndName(dialog, folder_.path(), 1, "remembered");
      });
      form.Button8Click();
    }
    QVERIFY(!QFile::exists(png));
  }

  // EPS is a type of its own, and "Чёрный" in the options writes the ink black.
  void epsWithBlackInk() {
    const QString eps = QDir(folder_.path()).filePath("black.eps");
    QtDialogs dialogs;
    TForm1 form(*fonts_, dialogs);
    QtSettings settings;
    form.setUserSettings(settings);
    form.Button3Click();
    form.Button6Click();
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
      whenShown<velmo::qt::PictureOptionsDialog>([](velmo::qt::PictureOptionsDialog& options) {
        QCheckBox* black = nullptr;
        for (QCheckBox* box : options.findChildren<QCheckBox*>()) {
          if (box->text().startsWith(QStringLiteral("Чёрный"))) {
            black = box;
          }
        }
        QVERIFY(black != nullptr);
        QVERIFY(!black->isChecked());
        black->setChecked(true);
        QVERIFY(options.options().blackInk);
        options.accept();
      });
      chooseTypeAndName(dialog, folder_.path(), 4, "black");
    });
    form.Button8Click();
    QFile written(eps);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.startsWith("%!PS-Adobe-3.0 EPSF-3.0"));
    QVERIFY(bytes.contains("\n0 g\n"));
  }

 private:
  QTemporaryDir config_;
  QTemporaryDir folder_;
  std::unique_ptr<FontCatalogue> fonts_;
};

QTEST_MAIN(SealSaveDialogTest)
#include "seal_save_dialog_test.moc"
