#include "render/text_ring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "paint/arith.h"
#include "render/ring_decorations.h"

namespace velmo {

namespace {

constexpr char kStarMark = '*';

// Runs use(glyph) with the glyph font set for character ch of the line: a "*" is the star
// glyph, measured and drawn in the star's family at the line's size and style, after which
// the line's own font is set again.
template <class Use>
void withGlyph(const RingContext& ring, const RingLine& line, const char& ch, Use&& use) {
  if (ch != kStarMark) {
    use(std::string_view(&ch, 1));
    return;
  }
  ring.glyphs.setsf(line.size, ring.star.font, line.style);
  use(std::string_view(&ring.star.character, 1));
  ring.glyphs.setsf(line.size, line.font, line.style);
}

struct LineSize {
  std::int32_t width = 0;   // summed advance widths
  std::int32_t height = 0;  // the tallest glyph
};

// Measures a line in its font, which must be set.
LineSize measureLine(const RingContext& ring, const RingLine& line) {
  LineSize size;
  for (const char& ch : line.text) {
    withGlyph(ring, line, ch, [&](std::string_view glyph) {
      size.width = wrapAdd(size.width, layoutWidth(ring.measuring, glyph));
      size.height = std::max(size.height, layoutHeight(ring.measuring, glyph));
    });
  }
  return size;
}

// How the ring's width is spread over the outline's samples: the counter-clockwise line
// takes the stretch of its width centred on sample 0, the clockwise line the rest.
struct RingSpread {
  std::int32_t ringWidth;  // both lines' widths, non-zero
  std::int32_t ccwHalf;    // half the counter-clockwise width, 0 without that line
  std::int32_t outLast;    // positive
  bool hasCounterClockwise;

  // The sample of a glyph centred at `centre` width units along its line. The product with
  // outLast is exact in 64 bits: long lines on dense outlines pass the 32-bit range there.
  std::int32_t sample(std::int32_t centre, bool counterClockwise) const {
    const std::int64_t scaled = (std::int64_t{centre} + ccwHalf) * outLast / ringWidth;
    // The counter-clockwise line runs back from sample 0 and wraps to the outline's end.
    return static_cast<std::int32_t>(counterClockwise ? (scaled + outLast) % outLast : scaled);
  }
};

// Lays one line glyph by glyph, with the line's font set: a clockwise line runs forward
// along the samples standing on the boundary, a counter-clockwise one runs backward hanging
// from it (rotchar's half turn), and stars take a further half turn when they are to be
// upside down.
void layLine(const RingContext& ring, const RingLine& line, bool counterClockwise,
             const RingSpread& spread, const GlyphPlacement& placement, bool inverted) {
  std::int32_t ringPos = 0;
  if (!counterClockwise && !spread.hasCounterClockwise) {
    // Alone on the outline, the clockwise line's first glyph is centred on sample 0.
    withGlyph(ring, line, line.text.front(),
              [&](std::string_view glyph) { ringPos = -layoutWidth(ring.measuring, glyph) / 2; });
  }
  RingState& state = ring.state;
  for (const char& ch : line.text) {
    state.ringProgress = wrapAdd(state.ringProgress, 1);
    ring.options.progress.setProgress(state.ringProgress);
    withGlyph(ring, line, ch, [&](std::string_view glyph) {
      const std::int32_t width = layoutWidth(ring.measuring, glyph);
      const std::int32_t centre = counterClockwise ? ringPos - width / 2 : width / 2 + ringPos;
      const GlyphPlace place = placement.place(spread.sample(centre, counterClockwise));
      const bool flip =
          ch == kStarMark ? ring.options.upsideDownStars != counterClockwise : counterClockwise;
      ring.glyphs.rotchar(glyph, place.angle + 720, place.anchor.x, place.anchor.y, flip, inverted);
      ringPos = counterClockwise ? ringPos - width : ringPos + width;
    });
  }
}

// The directions of the ellipse's points, the same for every ring of every pass: point i
// lies i quarter-degrees clockwise on the screen from the bottom point, like sample i of a
// round outline, at the angle (i + 360) pi / 720; real sines here, not the integer tables.
struct ArcDirections {
  std::array<Real, GlyphPlacement::kArcPoints> cosine;
  std::array<Real, GlyphPlacement::kArcPoints> sine;
};

const ArcDirections& arcDirections() {
  // Worked out once; a constant from then on.
  static const ArcDirections directions = [] {
    ArcDirections made;
    for (int i = 0; i < GlyphPlacement::kArcPoints; ++i) {
      const Real theta = (i + 360) * std::numbers::pi_v<Real> * (1.0L / 720.0L);
      made.cosine[i] = std::cos(theta);
      made.sine[i] = std::sin(theta);
    }
    return made;
  }();
  return directions;
}

}  // namespace

GlyphPlacement::GlyphPlacement(const OutlineModel& outline, std::int32_t innerOffset,
                               std::int32_t centre)
    : outline_(outline),
      offset_(innerOffset),
      centre_(centre),
      walksArc_(outline.isRound && outline.semiA != outline.semiB) {
  if (!walksArc_) {
    return;
  }
  const Real semiX = wrapAdd(outline.semiA, innerOffset);
  const Real semiY = wrapAdd(outline.semiB, innerOffset);
  const ArcDirections& directions = arcDirections();
  for (int i = 0; i < kArcPoints; ++i) {
    arcX_[i] = toSingle(directions.cosine[i] * semiX);
    arcY_[i] = toSingle(directions.sine[i] * semiY);
    if (i > 0) {
      const Real dx = static_cast<Real>(arcX_[i]) - arcX_[i - 1];
      const Real dy = static_cast<Real>(arcY_[i]) - arcY_[i - 1];
      arcTotal_ = toSingle(arcTotal_ + std::sqrt(dx * dx + dy * dy));
    }
    arcLen_[i] = arcTotal_;
  }
}

GlyphPlace GlyphPlacement::place(std::int32_t h) const {
  if (walksArc_) {
    return onArc(h);
  }
  const RingBoundary inner{outline_, offset_, outline_.lineX, outline_.lineY, centre_};
  return {inner.point(h), outline_.outAng[h]};
}

GlyphPlace GlyphPlacement::onArc(std::int32_t h) const {
  const float t = toSingle(static_cast<Real>(h) * arcTotal_ / outline_.outLast);
  // The lengths never decrease, so the first point at length t or beyond is found by
  // bisection; t never passes the total length, and the last point closes the arc.
  const auto found = std::lower_bound(arcLen_.begin(), arcLen_.end(), t);
  const int i = std::min(static_cast<int>(found - arcLen_.begin()), kArcPoints - 1);
  const std::int32_t x = roundHalfEven(arcX_[i]);
  const std::int32_t y = roundHalfEven(arcY_[i]);

  // The tangent's slope toward the next point (the first after the last), in
  // quarter-degrees 0..360, then turned into the outline's angle by the quadrant.
  const int j = i + 1 < kArcPoints ? i + 1 : 0;
  const Real dx = static_cast<Real>(arcX_[i]) - arcX_[j];
  const Real dy = static_cast<Real>(arcY_[i]) - arcY_[j];
  std::int32_t slope = 360;
  if (dx != 0) {
    const float ratio = toSingle(std::fabs(dy) / std::fabs(dx));
    slope = roundHalfEven(std::atan(static_cast<Real>(ratio)) * 180.0L *
                          (1.0L / std::numbers::pi_v<Real>)*4.0L);
  }
  std::int32_t a = slope - 360;
  a = x < 0 ? a + 720 : 1440 - a;
  if (y < 0) {
    a = 1440 - a;
  }
  return {{wrapAdd(x, centre_), wrapAdd(y, centre_)}, (1800 - a + 1440) % 1440};
}

void cirstring(const RingContext& ring, const RingLine& clockwise, const RingLine& counterClockwise,
               bool underline, bool inverted) {
  RingState& state = ring.state;
  OutlineModel& outline = ring.outline;
  state.prevRingOffset = state.ringOffset;
  if (state.firstRing) {
    state.ringOffset = wrapSub(state.ringOffset, ring.options.textIndent);
  }
  state.firstRing = false;
  state.prevLineX = outline.lineX;
  state.prevLineY = outline.lineY;
  if (clockwise.text.empty() && counterClockwise.text.empty()) {
    return;
  }
  // A counter-clockwise line alone is laid with one space as its clockwise partner.
  RingLine cw = clockwise;
  if (cw.text.empty()) {
    cw.text = " ";
  }
  const RingLine& ccw = counterClockwise;

  ring.glyphs.setsf(cw.size, cw.font, cw.style);
  const LineSize cwSize = measureLine(ring, cw);
  ring.glyphs.setsf(ccw.size, ccw.font, ccw.style);
  const LineSize ccwSize = measureLine(ring, ccw);
  const std::int32_t ringWidth = wrapAdd(cwSize.width, ccwSize.width);
  const std::int32_t ringHeight = std::max(cwSize.height, ccwSize.height);
  // Glyphs are spread over the outline in proportion to their widths: without any width, or
  // without two samples to spread over, there is no place for them.
  if (ringWidth == 0 || outline.outLast <= 0) {
    return;
  }
  const bool hasCcw = ccwSize.width != 0;

  state.ringOffset = wrapSub(state.ringOffset, wrapAdd(ringHeight, ring.options.scale));
  if (!outline.isRound) {
    // An offset line that does not fit keeps the points that do; the ring follows them.
    static_cast<void>(outline.offsetline(state.ringOffset));
  }
  const GlyphPlacement placement(outline, state.ringOffset, kCanvasCentre * ring.options.scale);
  if (inverted) {
    ringband(ring);
  }
  if (ring.options.cornerStars && !outline.isRound) {
    cornerstars(ring, cw.size, cw.style, inverted);
  }

  const RingSpread spread{ringWidth, hasCcw ? ccwSize.width / 2 : 0, outline.outLast, hasCcw};
  ring.glyphs.setsf(cw.size, cw.font, cw.style);
  layLine(ring, cw, false, spread, placement, inverted);
  ring.glyphs.setsf(ccw.size, ccw.font, ccw.style);
  if (!ccw.text.empty()) {
    layLine(ring, ccw, true, spread, placement, inverted);
  }
  if (underline) {
    ringuline(ring, inverted);
  }
}

}  // namespace velmo
