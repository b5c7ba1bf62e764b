#include "picture/ageing.h"

#include <cstdlib>

#include "platform/arith.h"
#include "platform/raster.h"

namespace velmo {

namespace {

constexpr int centre = 384;

// Two challengers in turn; each test sees the sample as the tests before it left it.
int pulledSample(const OutlineModel& outline, int sample, SmearDirection direction,
                 const RandomBelow& random) {
  for (int round = 0; round < 2; ++round) {
    const int challenger = random(outline.outLast + 1);
    if (direction.dx < 0 && outline.outX[sample] > outline.outX[challenger]) {
      sample = challenger;
    }
    if (direction.dx > 0 && outline.outX[sample] < outline.outX[challenger]) {
      sample = challenger;
    }
    if (direction.dy < 0 && outline.outY[sample] > outline.outY[challenger]) {
      sample = challenger;
    }
    if (direction.dy > 0 && outline.outY[sample] < outline.outY[challenger]) {
      sample = challenger;
    }
  }
  return sample;
}

// The point on the ray from the centre through the sample at `percent` of its distance.
Point scaledEnd(const OutlineModel& outline, int sample, std::int32_t percent) {
  return {wrapAdd(wrapMul(outline.outX[sample], percent) / 100, centre),
          wrapAdd(wrapMul(outline.outY[sample], percent) / 100, centre)};
}

}  // namespace

AgeLine chooseAgeLine(const OutlineModel& outline, SmearDirection direction,
                      const RandomBelow& random) {
  const int samples = outline.outLast + 1;
  int a = random(samples);
  int b = random(samples);
  a = pulledSample(outline, a, direction, random);
  b = pulledSample(outline, b, direction, random);
  const std::int32_t scaleA = 50 + random(100);
  const Point from = scaledEnd(outline, a, scaleA);
  const std::int32_t scaleB = 50 + random(100);
  return {from, scaledEnd(outline, b, scaleB)};
}

void smearline(Canvas& working, Point from, Point to, int tolerance, Color inkColor,
               Color pickedColor) {
  // The walk is the Bresenham line that drives along the longer extent (X when they are
  // equal) from its smaller end, which raster::line lays exactly so.
  const bool steep =
      std::llabs(std::int64_t{to.x} - from.x) < std::llabs(std::int64_t{to.y} - from.y);
  const Color wanted = steep ? pickedColor : inkColor;
  // Off the canvas nothing reads as the wanted colour and nothing is painted, and a line
  // meets the canvas in one stretch of its walk, so walking only that stretch changes nothing.
  Bitmap& bitmap = working.bitmap();
  const raster::Window canvasWindow{0, 0, bitmap.width() - 1, bitmap.height() - 1};
  int count = 0;
  raster::line(from, to, raster::LineEnd::Drawn, canvasWindow, [&](int x, int y) {
    // The window keeps every walked pixel on the bitmap.
    std::uint32_t& pixel = bitmap.row(y)[static_cast<std::size_t>(x)];
    if (pixel == wanted.value) {
      count = tolerance;
    }
    if (count > 0) {
      pixel = wanted.value;
    }
    --count;
  });
}

void drawAgeLines(Canvas& working, const OutlineModel& outline, const AgeingPass& pass,
                  const RandomBelow& random, Gauge& gauge) {
  const int lineCount = pass.lineCount;
  gauge.setMaxValue(lineCount * pass.passes);
  gauge.setProgress(0);
  gauge.show(true);
  if (outline.outLast < 0) {
    return;
  }
  const bool secondHalf = !pass.smear && pass.passes == 2;
  for (int i = 1; i <= lineCount; ++i) {
    gauge.setProgress(secondHalf ? lineCount + i : i);
    const AgeLine line = chooseAgeLine(outline, pass.direction, random);
    if (pass.smear) {
      smearline(working, line.from, line.to, pass.tolerance, pass.inkColor, pass.pickedColor);
    } else {
      working.pen.color = clWhite;
      working.moveTo(line.from.x, line.from.y);
      working.lineTo(line.to.x, line.to.y);
      working.pen.color = pass.pickedColor;
    }
  }
}

SmearDirection randomDirection(const RandomBelow& random) {
  SmearDirection direction;
  direction.dx = random(3) - 1;
  direction.dy = random(3) - 1;
  return direction;
}

}  // namespace velmo
