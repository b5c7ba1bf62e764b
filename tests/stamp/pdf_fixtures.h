#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// Small PDF documents written by the tests themselves, so that every box, turn and form field
// is exactly what the case needs: pages of black text in Helvetica, with the media box, crop
// box and /Rotate given (a turn of 0 or 90), and a signed signature field when asked.
namespace velmo {

// A point of a page as shown, in millimetres from its top-left corner.
struct ShownPoint {
  double x = 0;
  double y = 0;
};

struct FixturePage {
  double left = 0;
  double bottom = 0;
  double right = 595;
  double top = 842;
  std::string cropBox;  // "l b r t", or none
  int rotate = 0;
  // A block of text, upright as shown, centred here: what the seal is put on.
  std::optional<ShownPoint> underSeal;
};

struct FixtureDocument {
  std::vector<FixturePage> pages{FixturePage{}};
  bool signedForm = false;
};

// The page's first line, which pdftotext gives back.
inline std::string fixtureLine(std::size_t page) {
  return "Invoice 17, page " + std::to_string(page + 1);
}

// The text matrix that writes upright as the page is shown, starting at a point given from
// the top-left corner of the shown page (in points); the box shown is the crop box if any.
inline std::string shownTextMatrix(const FixturePage& page, double right, double down) {
  double left = page.left, bottom = page.bottom, top = page.top, rightEdge = page.right;
  if (!page.cropBox.empty()) {
    std::sscanf(page.cropBox.c_str(), "%lf %lf %lf %lf", &left, &bottom, &rightEdge, &top);
  }
  char matrix[128];
  switch (page.rotate) {
    case 90:  // shown right is the page's up, shown down its right
      std::snprintf(matrix, sizeof matrix, "0 1 -1 0 %.3f %.3f", left + down, bottom + right);
      break;
    default:
      std::snprintf(matrix, sizeof matrix, "1 0 0 1 %.3f %.3f", left + right, top - down);
      break;
  }
  return matrix;
}

// The first line near the shown top-left corner, and six lines of bold black text, about
// 20 x 17 mm, centred where the seal will go.
inline std::string fixtureContent(const FixturePage& page, std::size_t index) {
  constexpr double kPoints = 72.0 / 25.4;
  std::string content = "0 g\nBT /F1 12 Tf " + shownTextMatrix(page, 15 * kPoints, 15 * kPoints) +
                        " Tm (" + fixtureLine(index) + ") Tj ET\n";
  if (page.underSeal) {
    for (int line = 0; line < 6; ++line) {
      content += "BT /F1 9 Tf " +
                 shownTextMatrix(page, (page.underSeal->x - 10) * kPoints,
                                 (page.underSeal->y - 7 + 3.2 * line) * kPoints) +
                 " Tm (WMWMWMW) Tj ET\n";
    }
  }
  return content;
}

// A PDF file of these objects (object n is objects[n - 1], the first the catalogue), with its
// cross-reference table.
inline std::string pdfOfObjects(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t n = 0; n < objects.size(); ++n) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char entry[24];
  for (std::size_t offset : offsets) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

inline std::string fixturePdf(const FixtureDocument& document) {
  std::vector<std::string> objects;  // object n is objects[n - 1]
  const std::size_t count = document.pages.size();
  std::string kids;
  for (std::size_t i = 0; i < count; ++i) {
    kids += std::to_string(4 + 2 * i) + " 0 R ";
  }
  const std::size_t field = 4 + 2 * count;
  objects.push_back("<< /Type /Catalog /Pages 2 0 R" +
                    (document.signedForm ? " /AcroForm << /SigFlags 3 /Fields [" +
                                               std::to_string(field) + " 0 R] >>"
                                         : std::string()) +
                    " >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>");
  char box[128];
  for (std::size_t i = 0; i < count; ++i) {
    const FixturePage& page = document.pages[i];
    std::snprintf(box, sizeof box, "%.2f %.2f %.2f %.2f", page.left, page.bottom, page.right,
                  page.top);
    std::string dictionary = "<< /Type /Page /Parent 2 0 R /MediaBox [" + std::string(box) + "]";
    if (!page.cropBox.empty()) {
      dictionary += " /CropBox [" + page.cropBox + "]";
    }
    if (page.rotate != 0) {
      dictionary += " /Rotate " + std::to_string(page.rotate);
    }
    dictionary += " /Resources << /Font << /F1 3 0 R >> >> /Contents " + std::to_string(5 + 2 * i) +
                  " 0 R >>";
    objects.push_back(dictionary);
    const std::string content = fixtureContent(page, i);
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "\nendstream");
  }
  if (document.signedForm) {
    objects.push_back("<< /FT /Sig /T (Signature1) /V " + std::to_string(field + 1) +
                      " 0 R /Rect [0 0 0 0] /Subtype /Widget /P 4 0 R >>");
    objects.push_back(
        "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 0 0 0]"
        " /Contents <00> >>");
  }
  return pdfOfObjects(objects);
}

}  // namespace velmo
