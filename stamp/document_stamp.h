#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "stamp/stamp_place.h"

// The seal on an existing PDF document: the seal's own one-page PDF goes into the document as
// a form, drawn over the named pages after their own content, at its true size, through a
// multiplying blend, so that the text under it stays as dark as under real ink. Nothing else
// of the document changes: its text, fonts, links, outlines, fields and other pages are
// copied as they are.
namespace velmo {

inline constexpr std::u8string_view kStampFailed = u8"Не удалось поставить печать на документ";

// Larger documents are refused before they are read: a reader is bounded.
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{512} << 20;
// More pages than this are refused before the pages are read: qpdf keeps every page it reads,
// and a document of a million pages would take seconds and gigabytes.
inline constexpr std::size_t kMaxDocumentPages = 50000;

// Which pages get the seal: one page (numbered from 1), the last, or all.
struct StampPages {
  enum class Kind { Number, Last, All };
  Kind kind = Kind::Number;
  int number = 1;
  bool operator==(const StampPages&) const = default;
};

struct StampRequest {
  StampPlace place;
  StampPages pages;
  std::optional<std::string> password;  // to open an encrypted document
  bool breakSignatures = false;         // rewrite a signed document all the same
};

// What a refusal was about, so that a window can offer what the command line spells as an
// option (a password, breaking the signatures).
enum class StampRefusal {
  None,
  Unreadable,
  TooLarge,
  NotPdf,
  Damaged,
  Encrypted,
  WrongPassword,
  Signed,
  TooManyPages,
  NoSuchPage,
  OffPage,
  Unwritten,
};

struct StampFailure {
  StampRefusal refusal = StampRefusal::None;
  std::string reason;  // a Russian sentence in Windows-1251, naming no file
};

// The document with the seal on the pages asked, or why not. `sealPdf` is the seal's own
// one-page PDF, as the seal's PDF writer makes it.
struct StampOutcome {
  std::string document;
  StampFailure failure;
  bool ok() const { return failure.refusal == StampRefusal::None; }
};
StampOutcome stampDocument(std::string_view document, std::string_view sealPdf,
                           const StampRequest& request);

// Reads `documentFile`, stamps it and writes `outputFile` through a file beside it that is
// renamed over it only when whole, so a refusal or a failure writes nothing and the input is
// changed only when the output names it. The failure's reason is the whole message, naming
// the file.
StampFailure stampFile(const std::string& documentFile, const std::string& outputFile,
                       std::string_view sealPdf, const StampRequest& request);

}  // namespace velmo
