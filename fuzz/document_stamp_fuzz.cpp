// Feeds arbitrary bytes to the stamping path as the document: reading it, refusing it, or
// stamping every page with a small seal and writing it again must end with an answer, never a
// crash, a hang or a sanitizer report. Whatever is stamped must be a document that can be
// stamped again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "stamp/document_stamp.h"

namespace {

// A seal of one page 100 points square holding one filled square, as the seal's PDF writer
// lays its page out.
std::string sealPdf() {
  const std::string content = "0 0 1 rg 10 10 80 80 re f\n";
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
  };
  std::string pdf = "%PDF-1.5\n";
  std::string xref = "xref\n0 5\n0000000000 65535 f \n";
  int number = 1;
  for (const std::string& object : objects) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
    xref += entry;
    pdf += std::to_string(number++) + " 0 obj\n" + object + "\nendobj\n";
  }
  const std::size_t start = pdf.size();
  return pdf + xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) +
         "\n%%EOF\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string seal = sealPdf();
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  velmo::StampRequest request;
  request.place = {10, 10, -12};
  request.pages.kind = velmo::StampPages::Kind::All;
  request.breakSignatures = true;
  const velmo::StampOutcome stamped = velmo::stampDocument(document, seal, request);
  if (!stamped.ok()) {
    return 0;
  }
  if (!velmo::stampDocument(stamped.document, seal, request).ok()) {
    std::fprintf(stderr, "a stamped document cannot be stamped again\n");
    std::abort();
  }
  return 0;
}
