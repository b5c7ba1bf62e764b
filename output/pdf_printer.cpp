#include "output/pdf_printer.h"

#include "output/deflate.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/safe_file.h"

namespace velmo {

namespace {

constexpr double kPointsPerInch = 72;

// A real in the PDF's own notation: no exponent, no locale, six decimals at most (a millionth
// of a point is far below any printer dot), trailing zeros dropped. The buffer holds any double.
std::string pdfNumber(double value) {
  char text[400];
  char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
  std::string number(text, end);
  while (number.back() == '0') {
    number.pop_back();
  }
  if (number.back() == '.') {
    number.pop_back();
  }
  return number == "-0" ? "0" : number;
}

// The file as it grows, with the byte offset of each object for the cross-reference table.
class PdfWriter {
 public:
  PdfWriter() { bytes_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

  // Objects are numbered from 1 in the order they are written.
  void object(std::string_view body) {
    open();
    bytes_ += body;
    close();
  }
  // A stream object: its dictionary's entries without the length, then the data.
  void stream(std::string_view entries, std::string_view data) {
    open();
    bytes_ += "<< ";
    bytes_ += entries;
    bytes_ += entries.empty() ? "" : " ";
    bytes_ += "/Length " + std::to_string(data.size()) + " >>\nstream\n";
    bytes_ += data;
    bytes_ += "\nendstream";
    close();
  }

  // The cross-reference table and the trailer; object 1 is the catalogue.
  std::string finish() && {
    const std::size_t table = bytes_.size();
    bytes_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets_) {
      char entry[21];
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      bytes_ += entry;
    }
    bytes_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) +
              " /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return std::move(bytes_);
  }

 private:
  void open() {
    offsets_.push_back(bytes_.size());
    bytes_ += std::to_string(offsets_.size()) + " 0 obj\n";
  }
  void close() { bytes_ += "\nendobj\n"; }

  std::string bytes_;
  std::vector<std::size_t> offsets_;
};

}  // namespace

PdfPrinter::PdfPrinter(std::string fileName) : fileName_(std::move(fileName)) {}

Result<void> PdfPrinter::beginDoc(int dotsPerInch) {
  if (dotsPerInch_ != 0) {
    return Error{cp1251(u8"Печать уже идёт.")};
  }
  if (dotsPerInch < 1) {
    return Error{cp1251(u8"Выбранный принтер не годится для печати.")};
  }
  dotsPerInch_ = dotsPerInch;
  images_.clear();
  return {};
}

void PdfPrinter::drawImage(Point origin, const Bitmap& image) {
  if (dotsPerInch_ == 0 || image.width() == 0 || image.height() == 0) {
    return;
  }
  PlacedImage placed{origin, image.width(), image.height(), {}};
  placed.rgb.resize(std::size_t{3} * image.pixels().size());
  char* out = placed.rgb.data();
  for (std::uint32_t value : image.pixels()) {
    const Color color(value);
    *out++ = static_cast<char>(color.red());
    *out++ = static_cast<char>(color.green());
    *out++ = static_cast<char>(color.blue());
  }
  // The dots are mostly paper, so the compressed image is a small part of the raw one; should
  // the compressor fail for want of memory, the image goes into the page uncompressed.
  if (Result<std::string> compressed = zlibCompress(placed.rgb)) {
    placed.rgb = std::move(compressed).value();
    placed.deflated = true;
  }
  images_.push_back(std::move(placed));
}

Result<void> PdfPrinter::endDoc() {
  if (dotsPerInch_ == 0) {
    return Error{cp1251(u8"Принтер сейчас не печатает.")};
  }
  const std::string bytes = document();
  dotsPerInch_ = 0;
  images_.clear();
  if (Result<void> written = replaceFile(fileName_, bytes); !written) {
    return Error{cp1251(u8"Файл «") + shownFileName(fileName_) + cp1251(u8"» не записан. ") +
                 written.error()};
  }
  return {};
}

// Objects 1 to 4 are the catalogue, the page tree, the page and its content; the images follow
// from 5. Each image is placed by a matrix that maps its unit square onto its dots, counted
// from the top-left corner of the sheet while PDF counts from the bottom-left.
std::string PdfPrinter::document() const {
  const double pointsPerDot = kPointsPerInch / dotsPerInch_;
  std::string content;
  std::string names;
  for (std::size_t i = 0; i < images_.size(); ++i) {
    const PlacedImage& image = images_[i];
    const std::string name = "/Im" + std::to_string(i + 1);
    const double bottom =
        kA4HeightPoints - (static_cast<double>(image.origin.y) + image.height) * pointsPerDot;
    content += "q " + pdfNumber(image.width * pointsPerDot) + " 0 0 " +
               pdfNumber(image.height * pointsPerDot) + " " +
               pdfNumber(image.origin.x * pointsPerDot) + " " + pdfNumber(bottom) + " cm " + name +
               " Do Q\n";
    names += name + " " + std::to_string(i + 5) + " 0 R ";
  }
  PdfWriter pdf;
  pdf.object("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + pdfNumber(kA4WidthPoints) + " " +
             pdfNumber(kA4HeightPoints) + "] /Resources << /XObject << " + names +
             ">> >> /Contents 4 0 R >>");
  pdf.stream("", content);
  for (const PlacedImage& image : images_) {
    pdf.stream("/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) +
                   " /Height " + std::to_string(image.height) +
                   " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate false" +
                   (image.deflated ? " /Filter /FlateDecode" : ""),
               image.rgb);
  }
  return std::move(pdf).finish();
}

}  // namespace velmo
