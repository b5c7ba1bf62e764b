// The undo history: states of the design and the seal, compared with the form after every
// settled change and brought back on undo and redo.
#include "app/undo_history.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

#include "app/main_window.h"
#include "output/deflate.h"
#include "params/design_file.h"

namespace velmo {

namespace {

std::string deflatePixels(std::span<const std::uint32_t> pixels) {
  // The fastest level: the canvas is mostly long runs of white, which every level packs.
  Result<std::string> deflated = zlibCompress(
      {reinterpret_cast<const char*>(pixels.data()), pixels.size_bytes()}, DeflateEffort::fastest);
  if (!deflated) {
    throw std::runtime_error("the seal could not be kept for undo");
  }
  return std::move(deflated).value();
}

void inflatePixels(const std::string& deflated, std::span<std::uint32_t> pixels) {
  if (!zlibUncompress(deflated,
                      {reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size_bytes()})) {
    throw std::runtime_error("the seal kept for undo is damaged");
  }
}

}  // namespace

std::size_t SealSnapshot::memoryBytes() const {
  return sizeof(*this) + deflated.capacity() + record.effects.capacity() * sizeof(SealEffect) +
         (renderedFrom ? renderedFrom->capacity() : 0);
}

std::optional<std::string> UndoHistory::encodedDesign() const {
  Result<std::string> bytes = encodeDesign(form_.designRecord());
  if (!bytes) {
    // A design the file cannot store (a text too long for it) makes no step of its own; the
    // next change that can be stored takes it along.
    return std::nullopt;
  }
  return std::move(bytes.value());
}

std::string UndoHistory::encodedSealDesign() const {
  Result<std::string> bytes = encodeDesign(form_.sealDesignRecord());
  return bytes ? std::move(bytes.value()) : std::string();
}

void UndoHistory::keepPresentPixels() {
  const Bitmap& canvas = form_.Image5.canvas.bitmap();
  presentWidth_ = canvas.width();
  presentHeight_ = canvas.height();
  const std::span<const std::uint32_t> pixels = canvas.pixels();
  presentPixels_.assign(pixels.begin(), pixels.end());
  presentPickedColor_ = form_.pickedColor;
  presentRecord_ = form_.sealRecord;
}

namespace {

// Records of one seal: the same drawing (the same one, or a "Создать!" of the same design
// again) with the same effects. An effect is only ever added, so counting them tells them
// apart.
bool sameRecord(const SealRecord& a, const SealRecord& b, bool sameDesignDrawn) {
  return a.drawn == b.drawn && (a.outline == b.outline || sameDesignDrawn) &&
         a.effects.size() == b.effects.size();
}

}  // namespace

bool UndoHistory::sealDiffersFromPresent() const {
  const Bitmap& canvas = form_.Image5.canvas.bitmap();
  if (canvas.width() != presentWidth_ || canvas.height() != presentHeight_ ||
      form_.pickedColor != presentPickedColor_ ||
      !sameRecord(form_.sealRecord, presentRecord_,
                  !states_.empty() && states_[present_].seal->renderedFrom == renderedFrom_)) {
    return true;
  }
  const std::span<const std::uint32_t> pixels = canvas.pixels();
  return !std::equal(pixels.begin(), pixels.end(), presentPixels_.begin(), presentPixels_.end());
}

std::shared_ptr<const SealSnapshot> UndoHistory::takeSeal() const {
  auto seal = std::make_shared<SealSnapshot>();
  seal->width = presentWidth_;
  seal->height = presentHeight_;
  seal->deflated = deflatePixels(presentPixels_);
  seal->pickedColor = presentPickedColor_;
  seal->record = presentRecord_;
  seal->renderedFrom = renderedFrom_;
  return seal;
}

void UndoHistory::reset() {
  states_.clear();
  keepPresentPixels();
  std::optional<std::string> design = encodedDesign();
  states_.push_back(
      {std::make_shared<const std::string>(design.value_or(std::string())), takeSeal()});
  present_ = 0;
  presentSealDesign_ = encodedSealDesign();
}

bool UndoHistory::record() {
  if (states_.empty()) {
    reset();
    return false;
  }
  const State& present = states_[present_];
  State next = present;
  if (std::optional<std::string> design = encodedDesign(); design && *design != *present.design) {
    next.design = std::make_shared<const std::string>(std::move(*design));
  }
  const bool sealChanged = sealDiffersFromPresent();
  if (sealChanged) {
    keepPresentPixels();
    next.seal = takeSeal();
  } else if (present.seal->renderedFrom != renderedFrom_) {
    // A render pass that drew the same pixels again still makes the preview current.
    auto seal = std::make_shared<SealSnapshot>(*present.seal);
    seal->renderedFrom = renderedFrom_;
    next.seal = std::move(seal);
  }
  if (next.design == present.design && next.seal == present.seal) {
    return false;
  }
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(present_) + 1, states_.end());
  states_.push_back(std::move(next));
  if (states_.size() > stepLimit + 1) {
    states_.pop_front();
  }
  present_ = states_.size() - 1;
  presentSealDesign_ = encodedSealDesign();
  return true;
}

void UndoHistory::bringBack(const State& from, const State& to) {
  if (to.design != from.design && *to.design != *from.design) {
    Result<DesignRecord> design = decodeDesign(*to.design);
    if (design) {
      form_.bringBackDesign(design.value());
    }
  }
  presentSealDesign_ = encodedSealDesign();
  const SealSnapshot& seal = *to.seal;
  if (to.seal != from.seal) {
    Bitmap& canvas = form_.Image5.canvas.bitmap();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(seal.width) *
                                      static_cast<std::size_t>(seal.height));
    inflatePixels(seal.deflated, pixels);
    canvas.reset(seal.width, seal.height);
    for (int y = 0; y < seal.height; ++y) {
      std::span<std::uint32_t> row = canvas.row(y);
      std::memcpy(row.data(), pixels.data() + static_cast<std::size_t>(y) * seal.width,
                  row.size_bytes());
    }
    presentPixels_ = std::move(pixels);
    presentWidth_ = seal.width;
    presentHeight_ = seal.height;
  }
  // Restoring the sliders set the ink of the seal from them; the seal's own comes back.
  form_.pickedColor = seal.pickedColor;
  presentPickedColor_ = seal.pickedColor;
  form_.sealRecord = seal.record;
  presentRecord_ = seal.record;
  renderedFrom_ = seal.renderedFrom;
  form_.showpreview();
}

bool UndoHistory::undo() {
  // A change not recorded yet (typing before its pause) is the step that goes first.
  record();
  if (!canUndo()) {
    return false;
  }
  --present_;
  bringBack(states_[present_ + 1], states_[present_]);
  return true;
}

bool UndoHistory::redo() {
  // A change since the last step starts a new line of steps, which has nothing to redo.
  record();
  if (!canRedo()) {
    return false;
  }
  ++present_;
  bringBack(states_[present_ - 1], states_[present_]);
  return true;
}

std::size_t UndoHistory::memoryBytes() const {
  std::unordered_set<const void*> counted;
  std::size_t bytes = presentPixels_.capacity() * sizeof(std::uint32_t);
  for (const State& state : states_) {
    bytes += sizeof(State);
    if (counted.insert(state.design.get()).second) {
      bytes += sizeof(std::string) + state.design->capacity();
    }
    if (counted.insert(state.seal.get()).second) {
      bytes += state.seal->memoryBytes();
      for (const SealEffect& effect : state.seal->record.effects) {
        for (const AgePassRecord& pass : effect.passes) {
          if (counted.insert(pass.lines.get()).second) {
            bytes += pass.lines->capacity() * sizeof(AgeLine);
          }
        }
      }
    }
  }
  return bytes;
}

bool UndoHistory::sealDesignDiffersFromPresent() const {
  return !states_.empty() && encodedSealDesign() != presentSealDesign_;
}

void UndoHistory::markSaved() {
  savedDesign_ = form_.designRecord();
  savedEncoded_ = encodedDesign();
}

bool UndoHistory::designChanged() const {
  return !savedDesign_ || !(*savedDesign_ == form_.designRecord());
}

bool UndoHistory::presentDesignChanged() const {
  if (states_.empty()) {
    return designChanged();
  }
  return !savedEncoded_ || *savedEncoded_ != *states_[present_].design;
}

bool UndoHistory::previewStale() const {
  return renderedFrom_ && *renderedFrom_ != encodedSealDesign();
}

void UndoHistory::markRendered() {
  renderedFrom_ = encodedSealDesign();
}

}  // namespace velmo
