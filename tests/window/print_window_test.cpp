// Protects printing from the window onto a real PDF file through Qt's printer: "Печатать" on
// the drawn seal gives one page with the seal stored dot for dot at the resolution asked for,
// at the marker's place on the sheet.
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "output/printing.h"
#include "platform/font_catalogue.h"
#include "tests/output/printed_pdf.h"
#include "tests/window/form_under_test.h"
#include "window/form_window.h"
#include "window/main_form.h"
#include "window/printer_qt.h"
#include "window/widgets.h"

using namespace velmo;
using namespace velmo::qt;
using velmo::qt::test::FormUnderTest;
using velmo::test::ListedImage;
using velmo::test::PrintedPdf;

namespace {

int inkIn(const Bitmap& picture) {
  int ink = 0;
  for (std::uint32_t value : picture.pixels()) {
    ink += Color(value) != clWhite;
  }
  return ink;
}

}  // namespace

class PrintWindowTest : public QObject, private FormUnderTest {
  Q_OBJECT

 private:
  std::unique_ptr<PrintedPdf> pdf_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QtPrinter> qtPrinter_;

  // The seal page, "Создать!", "Печатать"; the dots the page should carry.
  Bitmap drawAndPrint() {
    click(form_->Button3, "Печать");
    click(form_->Button6, "Создать!");
    click(form_->Button10, "Печатать");
    Gauge gauge{"Gauge2"};
    return composePrintImage(form_->Image5.canvas.bitmap(), form_->SpinEdit17.value(), gauge);
  }

  // With VELMO_LOOK_DIR set the printed file is kept there to be looked at.
  void keep(const char* name) const {
    if (const char* folder = std::getenv("VELMO_LOOK_DIR")) {
      std::filesystem::copy_file(pdf_->path(), std::filesystem::path(folder) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

 private slots:
  void initTestCase() { readFonts(); }

  void init() {
    makeForm(true);
    pdf_ = std::make_unique<PrintedPdf>();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(pdf_->path()));
    printer_->setPageSize(QPageSize(QPageSize::A4));
    qtPrinter_ = std::make_unique<QtPrinter>(*printer_);
    form_->setPrinter(*qtPrinter_);
    showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    dropForm();
    qtPrinter_.reset();
    printer_.reset();
    pdf_.reset();
  }

  // The start seal at 360 dpi from the start marker (40, 64): one A4 page, the image 593 x 593
  // at 360 ppi, its dots exactly, 1703 dots from the left and 2724 from the top of the sheet.
  void startSealPrintsAtItsPlace() {
    QCOMPARE(form_->SpinEdit17.value(), 360);
    const Bitmap dots = drawAndPrint();
    QVERIFY(dialogs_->messages.empty());
    QVERIFY(!shown<QWidget>(form_->Gauge2).isVisible());
    keep("print-window-start.pdf");

    const std::string info = pdf_->info();
    QVERIFY2(info.find("Pages:           1\n") != std::string::npos, info.c_str());
    QVERIFY2(info.find("(A4)") != std::string::npos, info.c_str());
    const std::vector<ListedImage> images = pdf_->images();
    QCOMPARE(images.size(), std::size_t{1});
    QCOMPARE(images[0].width, 593);
    QCOMPARE(images[0].height, 593);
    QCOMPARE(images[0].xPpi, 360);
    QCOMPARE(images[0].yPpi, 360);
    QCOMPARE(images[0].color, std::string("rgb"));
    QVERIFY(pdf_->firstImage() == dots);
    QVERIFY(inkIn(dots) > 10000);

    // The page at 360 dpi: the dots where they belong and paper round them.
    const std::string misplaced = pdf_->misplaced(dots, {1703, 2724}, 360);
    QVERIFY2(misplaced.empty(), misplaced.c_str());
  }

  // A release on the sheet mock-up at (30, 40) puts the marker at (23, 33), and the seal at
  // dots (979, 1404) of the page.
  void sheetPlaceMovesThePrint() {
    click(form_->Button3, "Печать");
    QTest::mouseClick(&shown<PanelWidget>(form_->Panel1), Qt::LeftButton, {}, QPoint(30, 40));
    const Bitmap dots = drawAndPrint();
    QVERIFY(dialogs_->messages.empty());
    const std::string misplaced = pdf_->misplaced(dots, {979, 1404}, 360);
    QVERIFY2(misplaced.empty(), misplaced.c_str());
  }
};

QTEST_MAIN(PrintWindowTest)
#include "print_window_test.moc"
