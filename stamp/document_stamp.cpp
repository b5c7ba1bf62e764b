#include "stamp/document_stamp.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>
#include <new>
#include <set>
#include <utility>

#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/regular_file.h"
#include "platform/safe_file.h"

namespace velmo {

namespace {

// A page tree or a field tree deeper than this, or a field tree with more nodes, is not one
// a real document has; reading stops there rather than following it for ever.
constexpr int kMaxTreeDepth = 64;
constexpr std::size_t kMaxFields = 100000;
// A PDF's header may follow some bytes of other matter, which readers skip up to this far.
constexpr std::size_t kHeaderSearch = 1024;

StampFailure refused(StampRefusal refusal, std::u8string_view reason) {
  return {refusal, cp1251(reason)};
}

StampFailure damaged() {
  return refused(StampRefusal::Damaged,
                 u8"Файл PDF повреждён, и при перезаписи часть документа могла бы пропасть.");
}

bool hasPdfHeader(std::string_view bytes) {
  return bytes.substr(0, kHeaderSearch + 5).find("%PDF-") != std::string_view::npos;
}

// The document read into `pdf`, or why it cannot be. A document that opens without a password
// but is encrypted all the same is refused too unless one is given: its owner meant it not to
// be changed.
std::optional<StampFailure> openDocument(QPDF& pdf, std::string_view bytes,
                                         const std::optional<std::string>& password) {
  if (bytes.size() > kMaxDocumentBytes) {
    return refused(StampRefusal::TooLarge, u8"Файл больше 512 МБ: такой документ не читается.");
  }
  if (!hasPdfHeader(bytes)) {
    return refused(StampRefusal::NotPdf, u8"Это не документ PDF.");
  }
  pdf.setSuppressWarnings(true);
  try {
    pdf.processMemoryFile("document", bytes.data(), bytes.size(),
                          password ? password->c_str() : nullptr);
  } catch (const QPDFExc& error) {
    if (error.getErrorCode() == qpdf_e_password) {
      return password ? refused(StampRefusal::WrongPassword, u8"Пароль к документу не подходит.")
                      : refused(StampRefusal::Encrypted,
                                u8"Документ зашифрован: чтобы изменить его, нужен его пароль.");
    }
    return damaged();
  }
  if (pdf.isEncrypted() && !password) {
    return refused(StampRefusal::Encrypted,
                   u8"Документ зашифрован: чтобы изменить его, нужен его пароль.");
  }
  return std::nullopt;
}

// A field that holds a signature, or any below it.
bool holdsSignature(QPDFObjectHandle field, int depth, std::set<QPDFObjGen>& seen) {
  if (!field.isDictionary() || depth > kMaxTreeDepth || seen.size() > kMaxFields) {
    return false;
  }
  if (field.isIndirect() && !seen.insert(field.getObjGen()).second) {
    return false;
  }
  QPDFObjectHandle type = field.getKey("/FT");
  if (type.isName() && type.getName() == "/Sig" && !field.getKey("/V").isNull()) {
    return true;
  }
  QPDFObjectHandle kids = field.getKey("/Kids");
  if (!kids.isArray()) {
    return false;
  }
  for (QPDFObjectHandle kid : kids.aitems()) {
    if (holdsSignature(kid, depth + 1, seen)) {
      return true;
    }
  }
  return false;
}

// Signed: the form says signatures exist, or a signature field holds one. Rewriting the file
// breaks every signature in it.
bool isSigned(QPDF& pdf) {
  QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
  if (!form.isDictionary()) {
    return false;
  }
  QPDFObjectHandle flags = form.getKey("/SigFlags");
  if (flags.isInteger() && (flags.getIntValue() & 1) != 0) {
    return true;
  }
  QPDFObjectHandle fields = form.getKey("/Fields");
  if (!fields.isArray()) {
    return false;
  }
  std::set<QPDFObjGen> seen;
  for (QPDFObjectHandle field : fields.aitems()) {
    if (holdsSignature(field, 0, seen)) {
      return true;
    }
  }
  return false;
}

QPDFObjectHandle::Rectangle normalised(QPDFObjectHandle::Rectangle box) {
  return {std::min(box.llx, box.urx), std::min(box.lly, box.ury), std::max(box.llx, box.urx),
          std::max(box.lly, box.ury)};
}

// The page as shown: its crop box within its media box, and its turn.
PageFrame pageFrame(QPDFPageObjectHelper& page) {
  const QPDFObjectHandle::Rectangle media = normalised(page.getMediaBox().getArrayAsRectangle());
  const QPDFObjectHandle::Rectangle crop = normalised(page.getCropBox().getArrayAsRectangle());
  PageFrame frame{std::max(media.llx, crop.llx), std::max(media.lly, crop.lly),
                  std::min(media.urx, crop.urx), std::min(media.ury, crop.ury), 0};
  if (frame.right <= frame.left || frame.top <= frame.bottom) {
    // A crop box outside the media box: viewers fall back on the media box.
    frame = {media.llx, media.lly, media.urx, media.ury, 0};
  }
  QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
  if (rotate.isInteger()) {
    frame.rotate = normalisedRotate(rotate.getIntValue());
  }
  return frame;
}

std::string number(double value) {
  char text[32];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 5);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// The seal's page as a form of the document.
struct SealForm {
  QPDFObjectHandle form;
  double left = 0;
  double bottom = 0;
  double side = 0;
};

// The copy reads the seal's streams only when the document is written, so `seal` must live
// until then.
std::optional<SealForm> sealForm(QPDF& pdf, QPDF& seal, std::string_view sealPdf) {
  seal.setSuppressWarnings(true);
  seal.processMemoryFile("seal", sealPdf.data(), sealPdf.size());
  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(seal).getAllPages();
  if (pages.empty()) {
    return std::nullopt;
  }
  QPDFObjectHandle form = pages.front().getFormXObjectForPage(false);
  // The seal is plain ink: without a group of its own it blends with the page directly.
  form.getDict().removeKey("/Group");
  const QPDFObjectHandle::Rectangle box =
      normalised(form.getDict().getKey("/BBox").getArrayAsRectangle());
  SealForm result{pdf.copyForeignObject(form), box.llx, box.lly,
                  std::max(box.urx - box.llx, box.ury - box.lly)};
  return result;
}

// The page's resources as a dictionary of its own, and the named subdictionary in it, so
// that what is added reaches this page alone even where pages share their resources.
QPDFObjectHandle ownSubdictionary(QPDFObjectHandle& resources, const std::string& key) {
  QPDFObjectHandle sub = resources.getKey(key);
  QPDFObjectHandle own = sub.isDictionary() ? sub.shallowCopy() : QPDFObjectHandle::newDictionary();
  resources.replaceKey(key, own);
  return own;
}

void stampPage(QPDF& pdf, QPDFPageObjectHelper& page, const SealForm& seal,
               QPDFObjectHandle multiply, const StampPlace& place) {
  const PageFrame frame = pageFrame(page);
  QPDFObjectHandle inherited = page.getAttribute("/Resources", false);
  QPDFObjectHandle resources =
      inherited.isDictionary() ? inherited.shallowCopy() : QPDFObjectHandle::newDictionary();
  int suffix = 0;
  const std::string formName = resources.getUniqueResourceName("/VelmoSeal", suffix);
  const std::string stateName = resources.getUniqueResourceName("/VelmoInk", suffix);
  ownSubdictionary(resources, "/XObject").replaceKey(formName, seal.form);
  ownSubdictionary(resources, "/ExtGState").replaceKey(stateName, multiply);
  page.getObjectHandle().replaceKey("/Resources", resources);

  const std::array<double, 6> matrix =
      stampMatrix(frame, place, seal.left, seal.bottom, seal.side);
  std::string drawing = "\nQ\nq " + stateName + " gs";
  for (double value : matrix) {
    drawing += " " + number(value);
  }
  drawing += " cm " + formName + " Do Q\n";
  // The page's own content is wrapped whole, so whatever state it leaves the seal starts afresh.
  page.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n"), true);
  page.addPageContents(QPDFObjectHandle::newStream(&pdf, drawing), false);
}

// The pages asked for, or why not.
Result<std::vector<std::size_t>> chosenPages(const StampPages& pages, std::size_t count) {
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
  if (pages.number < 1 || static_cast<std::size_t>(pages.number) > count) {
    return Error{cp1251(u8"В документе нет страницы ") + std::to_string(pages.number) +
                 cp1251(u8": страниц в нём ") + std::to_string(count) + "."};
  }
  return std::vector<std::size_t>{static_cast<std::size_t>(pages.number - 1)};
}

std::string millimetres(double points) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, points / kPointsPerMillimetre,
                                          std::chars_format::fixed, 1);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

StampFailure offPage(const PageFrame& frame, const StampPlace& place, std::size_t index) {
  return {StampRefusal::OffPage,
          cp1251(u8"Место печати ") + millimetres(place.xMillimetres * kPointsPerMillimetre) +
              "; " + millimetres(place.yMillimetres * kPointsPerMillimetre) +
              cp1251(u8" мм лежит за краем страницы ") + std::to_string(index + 1) + " (" +
              millimetres(frame.shownWidth()) + " x " + millimetres(frame.shownHeight()) +
              cp1251(u8" мм).")};
}

StampOutcome stampOpened(QPDF& pdf, std::string_view sealPdf, const StampRequest& request) {
  if (isSigned(pdf) && !request.breakSignatures) {
    return {{}, refused(StampRefusal::Signed,
                        u8"Документ подписан электронной подписью; любая правка файла сделает "
                        u8"подписи недействительными.")};
  }
  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
  if (pdf.anyWarnings()) {
    return {{}, damaged()};
  }
  const Result<std::vector<std::size_t>> chosen = chosenPages(request.pages, pages.size());
  if (!chosen) {
    return {{}, {StampRefusal::NoSuchPage, chosen.error()}};
  }
  for (std::size_t index : chosen.value()) {
    const PageFrame frame = pageFrame(pages[index]);
    if (!placeOnPage(frame, request.place)) {
      return {{}, offPage(frame, request.place, index)};
    }
  }
  QPDF sealFile;
  const std::optional<SealForm> seal = sealForm(pdf, sealFile, sealPdf);
  if (!seal) {
    return {{}, refused(StampRefusal::Damaged, u8"В файле печати нет страницы.")};
  }
  QPDFObjectHandle multiply = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /ExtGState /BM /Multiply /CA 1 /ca 1 >>"));
  for (std::size_t index : chosen.value()) {
    stampPage(pdf, pages[index], *seal, multiply, request.place);
  }
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  writer.write();
  if (pdf.anyWarnings()) {
    return {{}, damaged()};
  }
  const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
  return {std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize()), {}};
}

}  // namespace

StampOutcome stampDocument(std::string_view document, std::string_view sealPdf,
                           const StampRequest& request) {
  try {
    QPDF pdf;
    if (std::optional<StampFailure> refusal = openDocument(pdf, document, request.password)) {
      return {{}, std::move(*refusal)};
    }
    return stampOpened(pdf, sealPdf, request);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // qpdf reads objects as they are reached; one it cannot read is damage found late.
    return {{}, damaged()};
  }
}

Result<std::vector<ShownPage>> shownPages(std::string_view document,
                                          const std::optional<std::string>& password) {
  try {
    QPDF pdf;
    if (std::optional<StampFailure> refusal = openDocument(pdf, document, password)) {
      return Error{refusal->reason};
    }
    std::vector<ShownPage> shown;
    for (QPDFPageObjectHelper page : QPDFPageDocumentHelper(pdf).getAllPages()) {
      const PageFrame frame = pageFrame(page);
      shown.push_back({frame.shownWidth(), frame.shownHeight()});
    }
    if (pdf.anyWarnings()) {
      return Error{damaged().reason};
    }
    return shown;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return Error{damaged().reason};
  }
}

StampFailure stampFile(const std::string& documentFile, const std::string& outputFile,
                       std::string_view sealPdf, const StampRequest& request) {
  const auto failed = [](const std::string& file, StampRefusal refusal, const std::string& why) {
    return StampFailure{refusal, failureMessage(kStampFailed, shownFileName(file), why)};
  };
  Result<RegularFile> file = RegularFile::open(documentFile);
  if (!file) {
    return failed(documentFile, StampRefusal::Unreadable, file.error());
  }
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
