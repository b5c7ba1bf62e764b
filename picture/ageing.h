#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "outline/outline_model.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/geometry.h"
#include "platform/progress.h"

// Making a clean seal look hand-pressed: many random lines between points near the outline,
// along which the ink is smeared or the impression scratched in white.
namespace velmo {

// A uniform integer in 0 .. range - 1 (range > 0) from the program's one generator.
using RandomBelow = std::function<int(int range)>;

// The side of the seal on which the lines gather, in screen directions: dx -1 left, 1 right,
// dy -1 up, 1 down, 0 no preference.
struct SmearDirection {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  friend bool operator==(SmearDirection, SmearDirection) = default;
};

// The ends of one line on the working canvas; they may lie off the canvas.
struct AgeLine {
  Point from;
  Point to;
  friend bool operator==(AgeLine, AgeLine) = default;
};

// One line from eight draws, in this order: samples a and b, two challengers for a, two for b,
// then the scales of a and b (each 50 + Random(100) percent of the sample's distance from the
// centre (384, 384)). A challenger replaces its sample when it lies further toward the chosen
// side in X or in Y. The outline must hold at least one sample.
AgeLine chooseAgeLine(const OutlineModel& outline, SmearDirection direction,
                      const RandomBelow& random);

// Smears the ink along the line from `from` to `to`, both ends included. A line steeper than
// 45 degrees is walked along Y from its upper end and looks for `pickedColor`; any other along X
// from its left end and looks for `inkColor`. Every pixel of that colour met on the walk
// restarts a count of `tolerance`, and while the count lasts the walked pixels take the colour,
// so each run grows by tolerance - 1 pixels in the walking direction.
void smearline(Canvas& working, Point from, Point to, int tolerance, Color inkColor,
               Color pickedColor);

// One pass of the ageing effects.
struct AgeingPass {
  bool smear = true;  // smear along each line, or scratch it in white
  int passes = 1;     // 2 in the automatic correction, whose gauge runs over both passes
  int lineCount = 0;
  int tolerance = 1;  // the smear length
  SmearDirection direction{};
  Color inkColor{};
  Color pickedColor{};
};

// Draws lineCount lines chosen along the outline, smeared or scratched; a scratch is a white
// 1-pixel line without its end pixel, after which the pen takes pickedColor. The gauge counts
// lines (maximum lineCount x passes; a scratch pass of two counts on from lineCount) and is
// left shown for the caller to hide. An outline without samples gives no lines.
void drawAgeLines(Canvas& working, const OutlineModel& outline, const AgeingPass& pass,
                  const RandomBelow& random, ProgressSink& gauge);

// Draws lines chosen earlier on a seal drawn scale times finer: each line scale times longer
// (its ends scale times further from the canvas corner) and scale pixels wide, laid as scale
// copies side by side across its walking direction; a smear prolongs runs scale times as far
// (scale (tolerance - 1) pixels).
// At scale 1 this is drawAgeLines with the same lines.
void drawChosenAgeLines(Canvas& working, const std::vector<AgeLine>& lines, const AgeingPass& pass,
                        int scale);

// The automatic correction's direction: Random(3) - 1 for X, then for Y.
SmearDirection randomDirection(const RandomBelow& random);

}  // namespace velmo
