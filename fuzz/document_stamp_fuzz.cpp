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
#include "tests/stamp/pdf_fixtures.h"

namespace {

// A seal of one page 100 points square holding one filled square, as the seal's PDF writer
// lays its page out.
std::string sealPdf() {
  const std::string content = "0 0 1 rg 10 10 80 80 re f\n";
  return velmo::pdfOfObjects({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
  });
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
