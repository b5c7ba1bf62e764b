#include "render/frame_band.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "paint/arith.h"
#include "paint/geometry.h"
#include "paint/polygon_batch.h"

namespace velmo {

namespace {

constexpr std::int32_t kCentre = 384;
constexpr std::int32_t roundSampleLast = 1439;

const Bitmap& noPicture() {
  static const Bitmap none;
  return none;
}

// The points of one sample's band, layer 0 on the outline to layer T at distance s T.
using Band = std::vector<Point>;

// One run of the band round the outline, with the settings read at its start.
class FrameBand {
 public:
  FrameBand(const OutlineModel& outline, const FrameBandSettings& settings, Canvas& working)
      : outline_(outline),
        picture_(settings.picture != nullptr ? *settings.picture : noPicture()),
        working_(working),
        centre_(kCentre * outline.scale),
        thickness_(settings.thickness),
        side_(settings.convex ? 1 : -1),
        perpendicular_(settings.perpendicular) {
    last_ = outline.isRound ? roundSampleLast : outline.outLast;
    const int count = settings.pictureCount;
    // A count of 0 leaves no picture any sample, like a count above twice the samples.
    perPicture_ = count == 0 ? 0 : roundHalfEven(static_cast<Real>(last_) / count);
    findRows();
  }

  std::int32_t thickness() const { return thickness_; }
  std::int32_t lastSample() const { return last_; }

  // The quadrilaterals are all of one colour, so they go through one batch: with a huge
  // semi-axis the wrapped band points lie far apart and the quadrilaterals cross the canvas.
  void draw(ProgressSink& gauge) {
    PolygonBatch batch(working_);
    const std::size_t layers = static_cast<std::size_t>(std::max(thickness_, 0)) + 1;
    Band current(layers);
    Band previous(layers);
    Band first(layers);
    for (std::int32_t k = 0; k <= last_; ++k) {
      gauge.setProgress(k);
      std::swap(previous, current);
      fillBand(k, current);
      if (k == 0) {
        first = current;
      } else if (perPicture_ != 0 && joined(k - 1, k)) {
        drawDarkLayers(previous, current, column(k), batch);
      }
    }
    // Closing the ring: from the last sample's band back to sample 0's, with picture column 0.
    if (last_ >= 0 && perPicture_ != 0 && joined(last_, 0)) {
      drawDarkLayers(current, first, 0, batch);
    }
    batch.finish();
  }

 private:
  void fillBand(std::int32_t k, Band& band) const {
    if (outline_.isRound) {
      const std::int32_t cosine = outline_.trig.costab[k + 360];
      const std::int32_t sine = outline_.trig.sintab[k + 360];
      for (std::int32_t j = 0; j <= thickness_; ++j) {
        const std::int32_t out = wrapMul(j, side_);
        band[j] = {wrapMul(cosine, wrapAdd(out, outline_.semiA)) / 1000,
                   wrapMul(sine, wrapAdd(out, outline_.semiB)) / 1000};
      }
      return;
    }
    const std::int32_t x = outline_.outX[k];
    const std::int32_t y = outline_.outY[k];
    band[0] = {x, y};
    if (perpendicular_) {
      // The edge's normal scaled to the band's thickness.
      std::int32_t nx = outline_.outNX[k];
      std::int32_t ny = outline_.outNY[k];
      if (nx == 0 && ny == 0) {
        nx = x;
        ny = y;
      }
      if (nx == 0 && ny == 0) {
        nx = 1;
      }
      const std::int32_t squared = wrapAdd(wrapMul(nx, nx), wrapMul(ny, ny));
      const float f = toSingle(thickness_ / std::sqrt(static_cast<Real>(squared)));
      const float ux = toSingle(nx * static_cast<Real>(f));
      const float uy = toSingle(ny * static_cast<Real>(f));
      for (std::int32_t j = 1; j <= thickness_; ++j) {
        band[j] = {roundHalfEven(j * static_cast<Real>(ux) / thickness_ * side_ + x),
                   roundHalfEven(j * static_cast<Real>(uy) / thickness_ * side_ + y)};
      }
      return;
    }
    // Toward offset-line point k, which lies opposite sample k at distance s T.
    const std::int32_t dx = wrapSub(outline_.lineX[k], x);
    const std::int32_t dy = wrapSub(outline_.lineY[k], y);
    for (std::int32_t j = 1; j <= thickness_; ++j) {
      band[j] = {wrapAdd(wrapMul(dx, j) / thickness_, x), wrapAdd(wrapMul(dy, j) / thickness_, y)};
    }
  }

  // Two samples are joined unless a free polyline jumps between them: a new position on a
  // new edge.
  bool joined(std::int32_t a, std::int32_t b) const {
    const OutlineModel& o = outline_;
    return o.shapeKind != 2 || (o.outX[a] == o.outX[b] && o.outY[a] == o.outY[b]) ||
           (o.outNX[a] == o.outNX[b] && o.outNY[a] == o.outNY[b]);
  }

  // Each picture is stretched over perPicture_ (non-zero) samples.
  std::int32_t column(std::int32_t k) const {
    return (k % perPicture_) * picture_.width() / perPicture_;
  }

  // The picture row of each layer 1..T: rows near 0 lie on the side away from the centre.
  void findRows() {
    const std::int32_t height = picture_.height();
    rows_.assign(static_cast<std::size_t>(std::max(thickness_, 0)) + 1, 0);
    for (std::int32_t j = 1; j <= thickness_; ++j) {
      const std::int32_t r = ((side_ + 1) * thickness_ / 2 - side_ * j) * height / thickness_;
      rows_[j] = std::max(std::min(r, height - 1), 0);
    }
  }

  // A frame pixel is dark up to a brightness sum of 384.
  bool dark(std::int32_t j, std::int32_t column) const {
    return picture_.pixel(column, rows_[j]).brightnessSum() <= 384;
  }

  // The quadrilateral between two neighbouring samples' bands for every dark layer.
  void drawDarkLayers(const Band& from, const Band& to, std::int32_t column, PolygonBatch& batch) {
    for (std::int32_t j = 1; j <= thickness_; ++j) {
      if (!dark(j, column)) {
        continue;
      }
      const std::array<Point, 4> quad{shifted(from[j - 1]), shifted(from[j]), shifted(to[j]),
                                      shifted(to[j - 1])};
      batch.polygon(quad);
    }
  }

  Point shifted(Point p) const { return {wrapAdd(p.x, centre_), wrapAdd(p.y, centre_)}; }

  const OutlineModel& outline_;
  const Bitmap& picture_;
  Canvas& working_;
  std::int32_t centre_;
  std::int32_t thickness_;
  std::int32_t side_;
  bool perpendicular_;
  std::int32_t last_ = -1;
  std::int32_t perPicture_ = 0;
  std::vector<std::int32_t> rows_;
};

}  // namespace

void drawFrameBand(OutlineModel& outline, const FrameBandSettings& settings,
                   const FrameBandTargets& targets) {
  targets.pickedColor = settings.swatch;
  targets.working.brush.color = targets.pickedColor;
  targets.working.pen.color = targets.pickedColor;
  FrameBand band(outline, settings, targets.working);
  if (!outline.isRound && !settings.perpendicular) {
    // A full offset line keeps its further points from before; the band reads them as they
    // are, as it reads every table entry inside the tables.
    static_cast<void>(outline.offsetline(wrapMul(settings.convex ? 1 : -1, band.thickness())));
  }
  targets.gauge.setMaxValue(wrapMul(2, band.lastSample()));
  targets.gauge.show(true);
  band.draw(targets.gauge);
  targets.ringOffset = settings.convex ? 0 : -band.thickness();
}

}  // namespace velmo
