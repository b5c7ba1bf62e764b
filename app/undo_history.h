#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "paint/color.h"
#include "params/design_record.h"

namespace velmo {

class TForm1;

// The seal on the working canvas at one moment, deflated with zlib, and the ink it was drawn
// in. `renderedFrom` is the design of the render pass that made it (empty before any pass).
struct SealSnapshot {
  int width = 0;
  int height = 0;
  std::string deflated;
  Color pickedColor;
  std::optional<std::string> renderedFrom;

  std::size_t memoryBytes() const;
};

// The states of the form that the user can go back and forth through. A state is the design
// as its file stores it (the encoded design record) and a snapshot of the seal; a step that
// changes only one of them shares the other with the state before. The window records a step
// after every settled change (a handler, or a pause in typing); the history itself only
// compares the form with its present state, so a new design-changing control joins it by
// being stored in the design file, and a new seal-changing action by drawing on Image5.
class UndoHistory {
 public:
  // How many steps back the history reaches; older steps are forgotten.
  static constexpr std::size_t stepLimit = 100;

  explicit UndoHistory(TForm1& form) : form_(form) {}
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // The form's state as it is becomes the only state: nothing to undo or redo.
  void reset();
  // A new step when the form's design or seal differs from the present state; the steps that
  // could be redone are dropped then. True when a step was recorded.
  bool record();
  // Brings back the design and the seal of the state before (after) the present one; false
  // when there is none. The page shown stays.
  bool undo();
  bool redo();
  bool canUndo() const { return present_ > 0; }
  bool canRedo() const { return present_ + 1 < states_.size(); }
  std::size_t undoSteps() const { return present_; }
  std::size_t redoSteps() const { return states_.empty() ? 0 : states_.size() - 1 - present_; }
  // The memory the states hold, each shared snapshot counted once.
  std::size_t memoryBytes() const;

  // True when the form's design differs from the present state's.
  bool designDiffersFromPresent() const;

  // The design as it stands is the one in a file (just saved or loaded).
  void markSaved();
  // True when the design differs from the one last saved or loaded (or, before any, from the
  // design at start).
  bool designChanged() const;
  // True when the seal on the canvas was drawn from a design other than the present one: the
  // preview no longer shows what "Создать!" would draw. False before any render pass.
  bool previewStale() const;
  // Notes that a render pass just drew the seal from the present design.
  void markRendered();

 private:
  struct State {
    std::shared_ptr<const std::string> design;
    std::shared_ptr<const SealSnapshot> seal;
  };

  std::optional<std::string> encodedDesign() const;
  bool sealDiffersFromPresent() const;
  std::shared_ptr<const SealSnapshot> takeSeal() const;
  void keepPresentPixels();
  void bringBack(const State& from, const State& to);

  TForm1& form_;
  std::deque<State> states_;
  std::size_t present_ = 0;
  // The canvas of the present state, uncompressed, to tell a change by comparing pixels.
  std::vector<std::uint32_t> presentPixels_;
  int presentWidth_ = 0;
  int presentHeight_ = 0;
  Color presentPickedColor_;
  // The design a render pass drew the present canvas from, until a state brings another.
  std::optional<std::string> renderedFrom_;
  std::optional<DesignRecord> savedDesign_;
};

}  // namespace velmo
