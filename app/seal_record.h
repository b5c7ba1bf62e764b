#pragma once

#include <memory>
#include <random>
#include <vector>

#include "outline/outline_model.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "picture/ageing.h"
#include "render/seal_settings.h"

namespace velmo {

// A copy of the outline model as a render pass found it, with a mock-up of its own that
// nothing is drawn on.
struct OutlineSnapshot {
  OutlineSnapshot() { mockup.pen.mode = PenMode::NotXor; }
  OutlineSnapshot(const OutlineSnapshot&) = delete;
  OutlineSnapshot& operator=(const OutlineSnapshot&) = delete;
  Canvas mockup{1, 1};
  OutlineModel model{mockup};
};

// One pass of ageing lines: its parameters and the lines the generator gave it, on the plain
// seal's canvas.
struct AgePassRecord {
  AgeingPass pass;
  std::vector<AgeLine> lines;
};

// One effect applied to the seal since "Создать!".
struct SealEffect {
  enum class Kind { Auto, Smear, Scratch, Ink };  // "Авто", "Размазать", "Неточность", "Тушь"
  Kind kind = Kind::Smear;
  std::mt19937 generatorBefore;       // the program's generator as the effect found it
  std::vector<AgePassRecord> passes;  // the ageing passes, in order (two for "Авто")
  Color from;                         // "Тушь": the colour the seal was in
  Color to;                           // and the colour it took
};

// The seal on the working canvas as a value: the design as "Создать!" drew it and the effects
// applied since, in order, so that it can be drawn again at any scale. Copies share the
// outline snapshot, which nothing changes. The centre and frame pictures are not copied (one
// may take many megabytes): the settings point at the form's loaded pictures, so the record
// must not outlive the form, and a picture loaded after "Создать!" is the one drawn again.
struct SealRecord {
  bool drawn = false;  // no "Создать!" yet: the seal is white paper
  SealSettings settings;
  std::shared_ptr<const OutlineSnapshot> outline;
  std::vector<SealEffect> effects;
};

}  // namespace velmo
