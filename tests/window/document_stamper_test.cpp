// Protects "На документ…": the chosen PDF's pages shown with the seal over them at its true
// scale, the place and angle shown and typed in millimetres and degrees, dragging and turning
// the seal, picking the page, and "Сохранить документ" writing the stamped document where the
// seal was shown; a signed document is stamped only when the user agrees.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>

#include "platform/cp1251.h"
#include "tests/stamp/drawn_page.h"
#include "tests/stamp/pdf_fixtures.h"
#include "tests/temporary_folder.h"
#include "tests/window/form_under_test.h"
#include "tests/window/modal_answers.h"
#include "window/document_stamper.h"
#include "window/window_commands.h"

using namespace velmo;
using namespace velmo::qt;
using velmo::qt::test::FormUnderTest;
using velmo::qt::test::ModalAnswers;

// Drives the stamper through the real main window, with its file dialogs and messages replaced by
// canned ones. Before a test function runs, init makes a fresh folder, form and window and creates
// a seal; openDocument then queues a fixture PDF as the dialog's answer and clicks the stamping
// button. From there the tests reach the stamper's widgets by object name with part, and read
// place and scale from its page view. Saved documents are judged from outside: their pages are
// drawn to pictures and the ink is measured in millimetres. The queue dialogs_->files is shared by
// opening and saving, so a name must be queued just before the click that uses it.
class DocumentStamperTest : public QObject, private FormUnderTest {
  Q_OBJECT

 private:
  QWidget& widget(const Control& control) const { return *window_->widgetFor(control); }
  // Looked up anew on each call, so it still finds the right object after a test has rebuilt the
  // window.
  WindowCommands& commands() const {
    return *window_->findChild<WindowCommands*>(QStringLiteral("windowCommands"));
  }
  // Finds a stamper widget by class and object name. A stamper must already be open; a wrong name
  // or class aborts the run, as there is no reference to return.
  template <class Widget>
  Widget& part(const char* name) const {
    auto* found = commands().stamper()->findChild<Widget*>(QString::fromLatin1(name));
    if (found == nullptr) {
      qFatal("no %s in the stamper", name);
    }
    return *found;
  }
  std::string writeDocument(const FixtureDocument& document, const char* name) {
    const std::string path = folder_->file(name);
    // The unnamed stream is closed at the end of this statement, so the whole PDF is on disk
    // before the path is handed out.
    std::ofstream(path, std::ios::binary) << fixturePdf(document);
    return path;
  }
  // Clicks "На документ…" with the open dialog answering `path`.
  void openDocument(const std::string& path) {
    // Queued before the click, because the click runs the handler at once and an empty queue
    // counts as a cancelled dialog.
    dialogs_->files.push_back(path);
    auto* button = window_->findChild<QPushButton*>(QStringLiteral("stampDocumentButton"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QStringLiteral("На документ…"));
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(commands().stamper() != nullptr);
    QVERIFY(commands().stamper()->isVisible());
  }
  // Replaces the number as a user would: selectAll leaves out the suffix, so " мм" or "°" stays,
  // and Return commits the text. The tests type whole numbers, which avoids the locale's decimal
  // separator.
  void type(QAbstractSpinBox& box, const QString& text) {
    box.selectAll();
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Return);
  }

  // Replaced for every test function, so names such as "out.pdf" can be used again without meeting
  // an earlier file.
  std::unique_ptr<TemporaryFolder> folder_;

 private slots:
  // Must come before the first makeForm, which dereferences the fonts.
  void initTestCase() { readFonts(); }
  void init() {
    folder_ = std::make_unique<TemporaryFolder>();
    makeForm();
    showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // "Печать", then "Создать!": without a created seal the stamping button gives a message and
    // opens no stamper.
    QTest::mouseClick(&widget(form_->Button3), Qt::LeftButton);
    QTest::mouseClick(&widget(form_->Button6), Qt::LeftButton);
  }
  void cleanup() {
    dropForm();
    folder_.reset();
  }

  void asksForTheSealFirst() {
    // The form from init already has a seal, so this test starts over with one that has none.
    dropForm();
    makeForm();
    showWindow();
    QTest::mouseClick(&widget(form_->Button3), Qt::LeftButton);
    // With a file ready to be chosen, a missing stamper can't be put down to a cancelled dialog.
    dialogs_->files.push_back(writeDocument(FixtureDocument{}, "one.pdf"));
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("stampDocumentButton")),
                      Qt::LeftButton);
    QCOMPARE(commands().stamper(), nullptr);
    QCOMPARE(dialogs_->messages.size(), std::size_t{1});
    // Messages are recorded in Windows-1251, while the literal here is UTF-8.
    QVERIFY(cp1251ToUtf8(dialogs_->messages.front()).find("Создать!") != std::string::npos);
  }

  void showsTheChosenDocumentsPages() {
    FixtureDocument document;
    document.pages = {FixturePage{}, FixturePage{}, FixturePage{}};
    // The index counts from 0, so this is the page numbered 2 in the stamper.
    document.pages[1].rotate = 90;
    openDocument(writeDocument(document, "three.pdf"));
    auto& page = part<QSpinBox>("stampPage");
    QCOMPARE(page.maximum(), 3);
    StampPageView& view = commands().stamper()->view();
    // PDF points to millimetres, 72 points to an inch: 595 x 25.4 / 72 is about 209.9.
    QVERIFY(std::abs(view.pageWidth() - 595 * 25.4 / 72) < 0.5);
    type(page, QStringLiteral("2"));
    QCOMPARE(commands().stamper()->pageNumber(), 2);
    // The second page is turned: shown lying on its side.
    QVERIFY(std::abs(view.pageWidth() - 842 * 25.4 / 72) < 0.5);
    // Width and height have changed places: about 297.0 wide and 209.9 high.
    QVERIFY(std::abs(view.pageHeight() - 595 * 25.4 / 72) < 0.5);
    // True scale: at 100 % a millimetre is the screen's own.
    QCOMPARE(part<QComboBox>("stampZoom").currentText(), QStringLiteral("100 %"));
    // Zoom is in pixels per millimetre: a 96 dpi screen gives 96 / 25.4, about 3.78.
    QVERIFY(std::abs(view.zoom() - view.logicalDpiX() / 25.4) < 1e-9);
  }

  void typedPlaceAndDragMoveTheSeal() {
    openDocument(writeDocument(FixtureDocument{}, "one.pdf"));
    StampPageView& view = commands().stamper()->view();
    type(part<QDoubleSpinBox>("stampX"), QStringLiteral("60"));
    type(part<QDoubleSpinBox>("stampY"), QStringLiteral("70"));
    QCOMPARE(view.place().xMillimetres, 60.0);
    QCOMPARE(view.place().yMillimetres, 70.0);
    // Dragged 30 pixels right and 15 down, wherever on the seal it was taken.
    const QPoint grab = (view.viewPoint(60, 70) + QPointF(5, 5)).toPoint();
    // Taken 5 pixels off the centre both ways, so a seal that jumped its centre to the pointer
    // would land 5 pixels too far.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(&view, grab + QPoint(30, 15));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, grab + QPoint(30, 15));
    // At 96 dpi 30 pixels are about 7.94 mm, which moves the seal from 60 to 67.94.
    QVERIFY(std::abs(view.place().xMillimetres - (60 + 30 / view.zoom())) < 1e-6);
    QVERIFY(std::abs(view.place().yMillimetres - (70 + 15 / view.zoom())) < 1e-6);
    // Looser than the checks on the view, since the box rounds to its decimals; rounding to one
    // decimal is off by up to 0.05.
    QVERIFY(std::abs(part<QDoubleSpinBox>("stampX").value() - view.place().xMillimetres) < 0.06);
    QCOMPARE(part<QDoubleSpinBox>("stampX").suffix(), QStringLiteral(" мм"));
  }

  void handleAndShiftWheelTurnTheSeal() {
    openDocument(writeDocument(FixtureDocument{}, "one.pdf"));
    StampPageView& view = commands().stamper()->view();
    const QPointF centre = view.viewPoint(view.place().xMillimetres, view.place().yMillimetres);
    const QPoint handle = view.handlePoint().toPoint();
    QVERIFY(handle.y() < centre.y());  // upright: the handle above the seal
    // The handle taken round to the right of the centre: turned a quarter clockwise.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, handle);
    const QPoint right = (centre + QPointF(80, 0)).toPoint();
    QTest::mouseMove(&view, right);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, right);
    // Angles grow counter-clockwise, so a quarter turn clockwise is -90. The degree of slack
    // covers points rounded to whole pixels.
    QVERIFY(std::abs(view.place().angleDegrees + 90) < 1);
    QCOMPARE(part<QDoubleSpinBox>("stampAngle").suffix(), QStringLiteral("°"));
    type(part<QDoubleSpinBox>("stampAngle"), QStringLiteral("-12"));
    QCOMPARE(view.place().angleDegrees, -12.0);
    // A wheel delta of 240 is two notches of 120, and a notch turns the seal by one degree: -12
    // becomes -10.
    QWheelEvent wheel(centre, view.mapToGlobal(centre), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    QCOMPARE(view.place().angleDegrees, -10.0);
    QCOMPARE(part<QDoubleSpinBox>("stampAngle").value(), -10.0);
  }

  void savesTheStampedDocumentWhereTheSealWasShown() {
    FixtureDocument document;
    document.pages = {FixturePage{}, FixturePage{}};
    const std::string input = writeDocument(document, "два.pdf");
    openDocument(input);
    type(part<QSpinBox>("stampPage"), QStringLiteral("2"));
    type(part<QDoubleSpinBox>("stampX"), QStringLiteral("120"));
    type(part<QDoubleSpinBox>("stampY"), QStringLiteral("200"));
    const std::string output = folder_->file("с печатью.pdf");
    dialogs_->files.push_back(output);
    auto& save = part<QPushButton>("saveStampedDocument");
    QCOMPARE(save.text(), QStringLiteral("Сохранить документ"));
    QTest::mouseClick(&save, Qt::LeftButton);
    // The description may be evaluated even when the check passes, so front() is guarded against
    // an empty list.
    QVERIFY2(dialogs_->messages.empty(),
             dialogs_->messages.empty() ? "" : cp1251ToUtf8(dialogs_->messages.front()).c_str());
    QVERIFY(std::filesystem::exists(output));
    const TemporaryFolder pictures;
    const Page first = drawnPage(pictures, output, 1, "first");
    // Rules out a failed drawing, which could otherwise pass for a page without ink in the next
    // check.
    QVERIFY(first.width > 0);
    QCOMPARE(inkBox(first).right, -1);  // the first page is left as it was
    // The fixture page has no ink of its own, so the box around the ink is the seal's, and its
    // centre is the place typed.
    const InkBox box = inkBox(drawnPage(pictures, output, 2, "second"));
    QVERIFY2(std::abs(box.centreX() - 120) < 0.1, std::to_string(box.centreX()).c_str());
    QVERIFY2(std::abs(box.centreY() - 200) < 0.1, std::to_string(box.centreY()).c_str());
  }

  void opensAnEncryptedDocumentWithItsPassword() {
    const std::string plain = writeDocument(FixtureDocument{}, "plain.pdf");
    const std::string locked = folder_->file("locked.pdf");
    QCOMPARE(velmo::test::runCommand("qpdf --encrypt user owner 256 -- " +
                                     velmo::test::quoted(plain) + " " + velmo::test::quoted(locked))
                 .status,
             0);
    ModalAnswers answers;
    // The wrong password comes first, so the document opens only if the stamper asks a second
    // time.
    for (const char* typed : {"wrong", "user"}) {
      answers.add([typed](QWidget& shown) {
        auto* dialog = qobject_cast<QInputDialog*>(&shown);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->textEchoMode(), QLineEdit::Password);
        dialog->setTextValue(QString::fromLatin1(typed));
        velmo::qt::test::pressLater(*dialog, [dialog] { dialog->accept(); });
      });
    }
    openDocument(locked);
    QVERIFY(answers.allUsed());
    const std::string output = folder_->file("out.pdf");
    dialogs_->files.push_back(output);
    QTest::mouseClick(&part<QPushButton>("saveStampedDocument"), Qt::LeftButton);
    QVERIFY(dialogs_->messages.empty());
    // Still encrypted, with the same password.
    QCOMPARE(
        velmo::test::runCommand("qpdf --requires-password " + velmo::test::quoted(output)).status,
        0);
    // The check before shows that a password is still required; this one shows that "user" opens
    // the file and that qpdf finds it sound.
    QCOMPARE(velmo::test::runCommand("qpdf --password=user --check " + velmo::test::quoted(output))
                 .status,
             0);
  }

  void stampsEveryPageWhenAsked() {
    FixtureDocument document;
    document.pages = {FixturePage{}, FixturePage{}};
    openDocument(writeDocument(document, "two.pdf"));
    type(part<QDoubleSpinBox>("stampX"), QStringLiteral("50"));
    type(part<QDoubleSpinBox>("stampY"), QStringLiteral("60"));
    auto& all = part<QCheckBox>("stampAllPages");
    QCOMPARE(all.text(), QStringLiteral("на всех страницах"));
    QTest::mouseClick(&all, Qt::LeftButton);
    // A click the check box didn't take fails here, not later as a page without a seal.
    QVERIFY(all.isChecked());
    const std::string output = folder_->file("out.pdf");
    dialogs_->files.push_back(output);
    QTest::mouseClick(&part<QPushButton>("saveStampedDocument"), Qt::LeftButton);
    const TemporaryFolder pictures;
    for (int page = 1; page <= 2; ++page) {
      const InkBox box = inkBox(drawnPage(pictures, output, page, "page"));
      QVERIFY(std::abs(box.centreX() - 50) < 0.1);
      QVERIFY(std::abs(box.centreY() - 60) < 0.1);
    }
  }

  void asksBeforeBreakingSignatures() {
    FixtureDocument document;
    document.signedForm = true;
    openDocument(writeDocument(document, "signed.pdf"));
    const std::string output = folder_->file("out.pdf");
    auto& save = part<QPushButton>("saveStampedDocument");
    // No comes first: once Yes has written the file, its absence could no longer be checked.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      ModalAnswers answers;
      answers.add([answer](QWidget& shown) {
        auto* box = qobject_cast<QMessageBox*>(&shown);
        QVERIFY(box != nullptr);
        QVERIFY(box->text().contains(QStringLiteral("подписан")));
        velmo::qt::test::pressLater(*box, [box, answer] { box->button(answer)->click(); });
      });
      // Both rounds queue the same name, so it makes no difference if a refusal leaves its entry
      // unused.
      dialogs_->files.push_back(output);
      QTest::mouseClick(&save, Qt::LeftButton);
      QVERIFY(answers.allUsed());
      QCOMPARE(std::filesystem::exists(output), answer == QMessageBox::Yes);
    }
    QVERIFY(dialogs_->messages.empty());
  }
};

// Supplies main with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in a source file.
QTEST_MAIN(DocumentStamperTest)
#include "document_stamper_test.moc"
