/*
 * Wraps qpdf for two jobs: building the seal's own small PDF from a bit mask, and drawing such a
 * seal onto pages of an existing document. Document keeps both files in one State: open() fills
 * the first, sealBox() the second along with the form copied out of it, and stamped() draws that
 * form and writes the result, so these three go in that order, with the questions about signatures
 * and pages after open(). Exceptions stop at guarded() and open(), which turn them into an empty
 * answer or Damaged, except for lack of memory.
 */
#include "stamp/qpdf_document.h"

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
#include <new>
#include <set>
#include <stdexcept>

namespace velmo::qpdf {

namespace {

// A field tree deeper than this, or with more nodes, is not one a real document has; the
// search stops there rather than following it for ever.
constexpr int kMaxFieldDepth = 64;
constexpr std::size_t kMaxFields = 100000;

// A PDF rectangle may name any two opposite corners: [612 792 0 0] comes out as 0 0 612 792.
QPDFObjectHandle::Rectangle normalised(QPDFObjectHandle::Rectangle box) {
  return {std::min(box.llx, box.urx), std::min(box.lly, box.ury), std::max(box.llx, box.urx),
          std::max(box.lly, box.ury)};
}

// The page as shown: its crop box within its media box, and its turn.
PageBox pageBox(QPDFPageObjectHelper& page) {
  const QPDFObjectHandle::Rectangle media = normalised(page.getMediaBox().getArrayAsRectangle());
  const QPDFObjectHandle::Rectangle crop = normalised(page.getCropBox().getArrayAsRectangle());
  PageBox box{std::max(media.llx, crop.llx), std::max(media.lly, crop.lly),
              std::min(media.urx, crop.urx), std::min(media.ury, crop.ury), 0};
  if (box.right <= box.left || box.top <= box.bottom) {
    // A crop box outside the media box: viewers fall back on the media box.
    box = {media.llx, media.lly, media.urx, media.ury, 0};
  }
  QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
  if (rotate.isInteger()) {
    box.rotate = rotate.getIntValue();
  }
  return box;
}

// Searches the tree depth first and ends at the first signed field. `seen` is shared by the whole
// search, so a field reached twice, or a loop of kids, is walked once and the cap counts across
// branches; past a limit the answer for that branch is no.
bool holdsSignature(QPDFObjectHandle field, int depth, std::set<QPDFObjGen>& seen) {
  if (!field.isDictionary() || depth > kMaxFieldDepth || seen.size() > kMaxFields) {
    return false;
  }
  if (field.isIndirect() && !seen.insert(field.getObjGen()).second) {
    return false;
  }
  // A signature field without a value is only a place to sign, so it does not count.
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

// Fixed notation matters: PDF numbers have no exponent form, so 0.00001 must not become 1e-05. The
// decimal point does not depend on the locale either.
std::string number(double value) {
  char text[32];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 5);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// The page's resources as a dictionary of its own, and the named subdictionary in it, so
// that what is added reaches this page alone even where pages share their resources.
QPDFObjectHandle ownSubdictionary(QPDFObjectHandle& resources, const std::string& key) {
  // The copy is shallow: its entries still point at the same objects, but adding a name does not
  // reach the original. `resources` must already be the page's own copy.
  QPDFObjectHandle sub = resources.getKey(key);
  QPDFObjectHandle own = sub.isDictionary() ? sub.shallowCopy() : QPDFObjectHandle::newDictionary();
  resources.replaceKey(key, own);
  return own;
}

void stampPage(QPDF& pdf, QPDFPageObjectHelper& page, QPDFObjectHandle seal,
               QPDFObjectHandle multiply, const std::array<double, 6>& matrix) {
  QPDFObjectHandle inherited = page.getAttribute("/Resources", false);
  QPDFObjectHandle resources =
      inherited.isDictionary() ? inherited.shallowCopy() : QPDFObjectHandle::newDictionary();
  // Names already in use are skipped, so a page that holds /VelmoSeal0 from an earlier stamping
  // gets /VelmoSeal1. Both names are chosen before either is added.
  int suffix = 0;
  const std::string formName = resources.getUniqueResourceName("/VelmoSeal", suffix);
  const std::string stateName = resources.getUniqueResourceName("/VelmoInk", suffix);
  ownSubdictionary(resources, "/XObject").replaceKey(formName, seal);
  ownSubdictionary(resources, "/ExtGState").replaceKey(stateName, multiply);
  page.getObjectHandle().replaceKey("/Resources", resources);

  // The leading Q closes the q that is put before the page's content below, so the two must stay
  // paired. The blend state and the matrix are then set inside a q and Q of their own and end with
  // them; both must precede Do to affect the seal.
  std::string drawing = "\nQ\nq " + stateName + " gs";
  for (double value : matrix) {
    drawing += " " + number(value);
  }
  drawing += " cm " + formName + " Do Q\n";
  // The page's own content is wrapped whole, so whatever state it leaves the seal starts afresh.
  page.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n"), true);
  page.addPageContents(QPDFObjectHandle::newStream(&pdf, drawing), false);
}

// Runs a step of qpdf's, whose failures are exceptions, as an answer or nothing. Running out
// of memory is not the file's fault and goes on up.
template <class Step>
auto guarded(Step step) -> decltype(std::optional(step())) {
  // bad_alloc derives from std::exception, so its handler has to stand first, or lack of memory
  // would be swallowed as a damaged file.
  try {
    return step();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> maskPdf(const std::string& bits, int side, double points, double red,
                                   double green, double blue) {
  return guarded([&] {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle mask = QPDFObjectHandle::newStream(&pdf, bits);
    // /Decode [1 0] makes the set bits take the ink; by default an image mask paints the clear
    // ones.
    mask.replaceDict(QPDFObjectHandle::parse(
        "<< /Type /XObject /Subtype /Image /ImageMask true /BitsPerComponent 1 /Width " +
        std::to_string(side) + " /Height " + std::to_string(side) + " /Decode [1 0] >>"));
    // An image is drawn in a unit square, so scaling by `size` in both directions stretches it
    // over the whole MediaBox.
    const std::string size = number(points);
    const std::string content = "q " + number(red) + " " + number(green) + " " + number(blue) +
                                " rg " + size + " 0 0 " + size + " 0 0 cm /Seal Do Q\n";
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 " + size + " " + size + "] >>"));
    page.replaceKey("/Resources", QPDFObjectHandle::parse("<< >>"));
    page.getKey("/Resources").replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    page.getKey("/Resources").getKey("/XObject").replaceKey("/Seal", mask);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setCompressStreams(true);
    // With a fixed ID in place of one derived from the time, equal input gives equal bytes.
    writer.setStaticID(true);
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  });
}

struct Document::State {
  QPDF pdf;
  // The seal's own file: its streams are copied into the document only when it is written.
  QPDF seal;
  QPDFObjectHandle sealForm;
};

Document::Document() : state_(std::make_unique<State>()) {
  // Warnings are only kept from being printed; qpdf still records them, and pages() and stamped()
  // rely on that.
  state_->pdf.setSuppressWarnings(true);
  state_->seal.setSuppressWarnings(true);
}

// Defined here because unique_ptr needs the complete State to delete it.
Document::~Document() = default;

Opened Document::open(std::string_view bytes, const std::optional<std::string>& password) {
  try {
    state_->pdf.processMemoryFile("document", bytes.data(), bytes.size(),
                                  password ? password->c_str() : nullptr);
  } catch (const QPDFExc& error) {
    // The same error code means two things: without a password one is needed, with one it was
    // wrong.
    if (error.getErrorCode() == qpdf_e_password) {
      return password ? Opened::WrongPassword : Opened::NeedsPassword;
    }
    return Opened::Damaged;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return Opened::Damaged;
  }
  return Opened::Ok;
}

bool Document::encrypted() const {
  return state_->pdf.isEncrypted();
}

std::optional<bool> Document::isSigned() {
  return guarded([&] {
    QPDFObjectHandle form = state_->pdf.getRoot().getKey("/AcroForm");
    if (!form.isDictionary()) {
      return false;
    }
    QPDFObjectHandle flags = form.getKey("/SigFlags");
    // The lowest bit says signatures exist: flags of 3 answer yes at once, while 2 goes on to the
    // search of the fields.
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
  });
}

std::optional<bool> Document::morePagesThan(std::size_t limit) {
  return guarded([&] {
    // Every kid listed counts as a page until it is read, so the count only overstates and
    // the walk stops as soon as it passes the limit.
    std::size_t listed = 0;
    std::vector<QPDFObjectHandle> nodes{state_->pdf.getRoot().getKey("/Pages")};
    std::set<QPDFObjGen> seen;
    while (!nodes.empty()) {
      QPDFObjectHandle node = nodes.back();
      nodes.pop_back();
      QPDFObjectHandle kids = node.isDictionary() ? node.getKey("/Kids") : QPDFObjectHandle();
      // A node listed twice is counted once, which also ends loops.
      if (!kids.isArray() || (node.isIndirect() && !seen.insert(node.getObjGen()).second)) {
        continue;
      }
      // A root with 3 branches of 20 pages each counts 3 + 60 = 63, so a limit of 62 already
      // answers true.
      listed += static_cast<std::size_t>(kids.getArrayNItems());
      if (listed > limit) {
        return true;
      }
      for (QPDFObjectHandle kid : kids.aitems()) {
        if (kid.isDictionary() && kid.hasKey("/Kids")) {
          nodes.push_back(kid);
        }
      }
    }
    return false;
  });
}

std::optional<std::vector<PageBox>> Document::pages() {
  std::optional<std::vector<PageBox>> boxes = guarded([&] {
    std::vector<PageBox> all;
    for (QPDFPageObjectHelper page : QPDFPageDocumentHelper(state_->pdf).getAllPages()) {
      all.push_back(pageBox(page));
    }
    return all;
  });
  // Asked after the reading and covering everything since open(), so a page list obtained only
  // through repair is discarded.
  if (state_->pdf.anyWarnings()) {
    return std::nullopt;
  }
  return boxes;
}

std::optional<SealBox> Document::sealBox(std::string_view sealPdf) {
  return guarded([&]() -> SealBox {
    state_->seal.processMemoryFile("seal", sealPdf.data(), sealPdf.size());
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(state_->seal).getAllPages();
    if (pages.empty()) {
      throw std::runtime_error("the seal's file has no page");
    }
    QPDFObjectHandle form = pages.front().getFormXObjectForPage(false);
    // The seal is plain ink: without a group of its own it blends with the page directly.
    form.getDict().removeKey("/Group");
    const QPDFObjectHandle::Rectangle box =
        normalised(form.getDict().getKey("/BBox").getArrayAsRectangle());
    state_->sealForm = state_->pdf.copyForeignObject(form);
    // The longer side is taken as the side of a square, the shape stampMatrix expects: 118 by 119
    // gives 119.
    return {box.llx, box.lly, std::max(box.urx - box.llx, box.ury - box.lly)};
  });
}

std::optional<std::string> Document::stamped(const std::vector<Placement>& placements) {
  std::optional<std::string> bytes = guarded([&] {
    QPDF& pdf = state_->pdf;
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    QPDFObjectHandle multiply = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /ExtGState /BM /Multiply /CA 1 /ca 1 >>"));
    for (const Placement& placement : placements) {
      stampPage(pdf, pages.at(placement.page), state_->sealForm, multiply, placement.matrix);
    }
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  });
  // Stream data may be read only while writing, so damage can show up this late, after pages() has
  // passed.
  if (state_->pdf.anyWarnings()) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace velmo::qpdf
