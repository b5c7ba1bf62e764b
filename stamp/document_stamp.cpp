/*
 * Puts a seal onto a PDF held in memory, or read from one file and written to another, and reports
 * a refusal as a StampFailure. Control runs through gates in a fixed order: size and header,
 * opening, signatures, page count, page choice, seal, position; the first that fails ends the
 * work. One qpdf::Document is passed along and keeps what earlier steps loaded, so opening comes
 * first and reading the seal comes before drawing. The file version wraps the in-memory one.
 */
#include "stamp/document_stamp.h"

#include <charconv>
#include <utility>

#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/regular_file.h"
#include "platform/safe_file.h"
#include "platform/system_files.h"
#include "stamp/qpdf_document.h"

namespace velmo {

namespace {

// A PDF's header may follow some bytes of other matter, which readers skip up to this far.
constexpr std::size_t kHeaderSearch = 1024;

StampFailure refused(StampRefusal refusal, std::u8string_view reason) {
  return {refusal, cp1251(reason)};
}

StampFailure damaged() {
  return refused(StampRefusal::Damaged,
                 u8"Файл PDF повреждён, и при перезаписи часть документа могла бы пропасть.");
}

StampFailure encrypted() {
  return refused(StampRefusal::Encrypted,
                 u8"Документ зашифрован: чтобы изменить его, нужен его пароль.");
}

// The window is longer than the search distance by the five bytes of the marker, so one starting
// at offset 1024 is still found whole. Empty or short input is fine: substr clips it and nothing
// is found.
bool hasPdfHeader(std::string_view bytes) {
  return bytes.substr(0, kHeaderSearch + 5).find("%PDF-") != std::string_view::npos;
}

// The document read, or why it cannot be. A document that opens without a password but is
// encrypted all the same is refused too unless one is given: its owner meant it not to be
// changed.
std::optional<StampFailure> openDocument(qpdf::Document& pdf, std::string_view bytes,
                                         const std::optional<std::string>& password) {
  if (bytes.size() > kMaxDocumentBytes) {
    return refused(StampRefusal::TooLarge, u8"Файл больше 512 МБ: такой документ не читается.");
  }
  if (!hasPdfHeader(bytes)) {
    return refused(StampRefusal::NotPdf, u8"Это не документ PDF.");
  }
  switch (pdf.open(bytes, password)) {
    case qpdf::Opened::Ok:
      break;
    case qpdf::Opened::NeedsPassword:
      return encrypted();
    case qpdf::Opened::WrongPassword:
      return refused(StampRefusal::WrongPassword, u8"Пароль к документу не подходит.");
    case qpdf::Opened::Damaged:
      return damaged();
  }
  if (pdf.encrypted() && !password) {
    return encrypted();
  }
  return std::nullopt;
}

// A /Rotate of -90 becomes 270 here, so the geometry has only four turns to handle.
PageFrame pageFrame(const qpdf::PageBox& box) {
  return {box.left, box.bottom, box.right, box.top, normalisedRotate(box.rotate)};
}

// Every page's box, once the tree is known to hold no more pages than a document has; or why
// they cannot be read.
struct PageList {
  std::vector<qpdf::PageBox> boxes;
  StampFailure failure;
};

// The count has three answers: true is refused, false lets the pages be read, and nothing, a tree
// that could not be walked, leaves `pages` empty and so ends as damage, like a failed reading.
PageList readPages(qpdf::Document& pdf) {
  const std::optional<bool> tooMany = pdf.morePagesThan(kMaxDocumentPages);
  if (tooMany == true) {
    return {{},
            {StampRefusal::TooManyPages, cp1251(u8"В документе больше ") +
                                             std::to_string(kMaxDocumentPages) +
                                             cp1251(u8" страниц: такой документ не читается.")}};
  }
  std::optional<std::vector<qpdf::PageBox>> pages;
  if (tooMany == false) {
    pages = pdf.pages();
  }
  if (!pages) {
    return {{}, damaged()};
  }
  return {std::move(*pages), {}};
}

// The pages asked for, or why not.
Result<std::vector<std::size_t>> chosenPages(const StampPages& pages, std::size_t count) {
  // Zero must be ruled out before the switch: for the last page, count - 1 would wrap round to a
  // huge index.
  if (count == 0) {
    return Error{cp1251(u8"В документе нет ни одной страницы.")};
  }
  switch (pages.kind) {
    case StampPages::Kind::All: {
      std::vector<std::size_t> all(count);
      for (std::size_t i = 0; i < count; ++i) {
        all[i] = i;
      }
      return all;
    }
    case StampPages::Kind::Last:
      return std::vector<std::size_t>{count - 1};
    case StampPages::Kind::Number:
      break;
  }
  // The test below 1 also keeps out 0, which would pass the upper test and wrap round as an index.
  // With 3 pages, 3 gives index 2 and 4 is refused.
  if (pages.number < 1 || static_cast<std::size_t>(pages.number) > count) {
    return Error{cp1251(u8"В документе нет страницы ") + std::to_string(pages.number) +
                 cp1251(u8": страниц в нём ") + std::to_string(count) + "."};
  }
  return std::vector<std::size_t>{static_cast<std::size_t>(pages.number - 1)};
}

// One decimal, with a point whatever the locale. A number too long for the buffer, such as 1e40,
// becomes a question mark rather than spoiling the message.
std::string millimetres(double value) {
  char text[32];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

StampFailure offPage(const PageFrame& frame, const StampPlace& place, std::size_t index) {
  return {StampRefusal::OffPage,
          cp1251(u8"Место печати ") + millimetres(place.xMillimetres) + "; " +
              millimetres(place.yMillimetres) + cp1251(u8" мм лежит за краем страницы ") +
              std::to_string(index + 1) + " (" +
              millimetres(frame.shownWidth() / kPointsPerMillimetre) + " x " +
              millimetres(frame.shownHeight() / kPointsPerMillimetre) + cp1251(u8" мм).")};
}

StampOutcome stampOpened(qpdf::Document& pdf, std::string_view sealPdf,
                         const StampRequest& request) {
  const std::optional<bool> signedDocument = pdf.isSigned();
  if (!signedDocument) {
    return {{}, damaged()};
  }
  if (*signedDocument && !request.breakSignatures) {
    return {{},
            refused(StampRefusal::Signed,
                    u8"Документ подписан электронной подписью; любая правка файла сделает "
                    u8"подписи недействительными.")};
  }
  const PageList pages = readPages(pdf);
  if (pages.failure.refusal != StampRefusal::None) {
    return {{}, pages.failure};
  }
  const Result<std::vector<std::size_t>> chosen = chosenPages(request.pages, pages.boxes.size());
  if (!chosen) {
    return {{}, {StampRefusal::NoSuchPage, chosen.error()}};
  }
  // Besides measuring the seal, this loads its form into `pdf`, which stamped() then draws, so it
  // cannot be moved after that call.
  const std::optional<qpdf::SealBox> seal = pdf.sealBox(sealPdf);
  if (!seal) {
    return {{}, refused(StampRefusal::Damaged, u8"Файл печати не читается как PDF.")};
  }
  // Every chosen page is checked before any is drawn on, so when all are asked for, one page too
  // small for the place refuses the whole document. The matrix is worked out page by page since
  // sizes and turns may differ.
  std::vector<qpdf::Placement> placements;
  for (std::size_t index : chosen.value()) {
    const PageFrame frame = pageFrame(pages.boxes[index]);
    if (!placeOnPage(frame, request.place)) {
      return {{}, offPage(frame, request.place, index)};
    }
    placements.push_back(
        {index, stampMatrix(frame, request.place, seal->left, seal->bottom, seal->side)});
  }
  std::optional<std::string> stamped = pdf.stamped(placements);
  if (!stamped) {
    return {{}, damaged()};
  }
  return {std::move(*stamped), {}};
}

}  // namespace

StampOutcome stampDocument(std::string_view document, std::string_view sealPdf,
                           const StampRequest& request) {
  // `pdf` reads from the caller's bytes without owning them, the seal's included; both views stay
  // valid until the result, a string of its own, is returned.
  qpdf::Document pdf;
  if (std::optional<StampFailure> refusal = openDocument(pdf, document, request.password)) {
    return {{}, std::move(*refusal)};
  }
  return stampOpened(pdf, sealPdf, request);
}

StampFailure stampFile(const std::string& documentFile, const std::string& outputFile,
                       std::string_view sealPdf, const StampRequest& request) {
  const auto failed = [](const std::string& file, StampRefusal refusal, const std::string& why) {
    return StampFailure{refusal, failureMessage(kStampFailed, shownFileName(file), why)};
  };
  // The name is UTF-8, which only the system's own form of it says on Windows.
  Result<RegularFile> file = RegularFile::open(system_files::pathOf(documentFile));
  if (!file) {
    return failed(documentFile, StampRefusal::Unreadable, file.error());
  }
  // One byte more than the limit is asked for, so that an oversized file yields a length that
  // openDocument refuses as too large instead of being cut to 512 MiB and taken for whole.
  Result<std::vector<std::uint8_t>> bytes = file.value().readUpTo(kMaxDocumentBytes + 1);
  if (!bytes) {
    return failed(documentFile, StampRefusal::Unreadable, bytes.error());
  }
  const std::vector<std::uint8_t>& read = bytes.value();
  StampOutcome outcome = stampDocument(
      std::string_view(reinterpret_cast<const char*>(read.data()), read.size()), sealPdf, request);
  if (!outcome.ok()) {
    return failed(documentFile, outcome.failure.refusal, outcome.failure.reason);
  }
  if (Result<void> written = replaceFile(outputFile, outcome.document); !written) {
    return failed(outputFile, StampRefusal::Unwritten, written.error());
  }
  return {};
}

}  // namespace velmo
