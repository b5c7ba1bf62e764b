#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A PDF document read and written by qpdf, with only what stamping asks of it. qpdf's headers
// stay in qpdf_document.cpp, which is built as C++17: clang 14 cannot build them as C++20
// against GCC 12's library (qpdf's JSON holds a vector of itself, whose destructor C++20
// makes constexpr). This header is therefore C++17 as well. Nothing here throws: whatever qpdf
// finds wrong with a file comes back as a `damaged` answer.
namespace velmo::qpdf {

enum class Opened { Ok, NeedsPassword, WrongPassword, Damaged };

// A page's crop box within its media box, in points (left, bottom, right, top, normalised),
// and its /Rotate as written.
struct PageBox {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
  long long rotate = 0;
};

// The box of the seal's own page.
struct SealBox {
  double left = 0;
  double bottom = 0;
  double side = 0;
};

// One page to stamp and the "cm" matrix that places the seal's box on it.
struct Placement {
  std::size_t page = 0;
  std::array<double, 6> matrix{};
};

// A one-page PDF `points` square whose page fills a 1-bit image mask in the colour r, g, b
// (0..1): `bits` holds `side` rows of (side + 7) / 8 bytes, the most significant bit leftmost,
// a set bit ink. Nothing when qpdf fails.
std::optional<std::string> maskPdf(const std::string& bits, int side, double points, double red,
                                   double green, double blue);

class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Reads the file from memory, which must outlive the document.
  Opened open(std::string_view bytes, const std::optional<std::string>& password);
  bool encrypted() const;
  // The form says signatures exist, or a signature field holds one.
  std::optional<bool> isSigned();
  // Whether the page tree holds more than `limit` pages, found by visiting no more than about
  // `limit` of its nodes (a page tree is read whole before anything can be done with it, and
  // qpdf keeps each page it reads); nothing when the tree is damaged.
  std::optional<bool> morePagesThan(std::size_t limit);
  // Every page's box, or nothing when the page tree is damaged (warnings count as damage:
  // a document qpdf had to mend could lose parts when rewritten).
  std::optional<std::vector<PageBox>> pages();
  // The seal's page box, from its own one-page PDF, which must outlive the document.
  std::optional<SealBox> sealBox(std::string_view sealPdf);
  // Draws the seal, multiplied, after the content of each placement's page; then the whole
  // document as bytes, or nothing when anything failed.
  std::optional<std::string> stamped(const std::vector<Placement>& placements);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velmo::qpdf
