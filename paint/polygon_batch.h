#pragma once

#include <span>

#include "paint/block_union.h"
#include "paint/canvas.h"
#include "paint/geometry.h"

namespace velmo {

// Many polygons drawn on a canvas as polygon() draws them one after another, for a figure made
// of thousands. When the pen is in copy mode and the brush is clear or of the pen's colour,
// every pixel any of them lights ends in that colour whatever the order, so a large polygon that
// makes few blocks of pixels (raster_blocks.h) is gathered as blocks, and all are laid
// together, each pixel once, when many are held and by finish(): a band of slivers across the
// whole canvas costs its blocks and rows, not its polygons times its rows. Other polygons, and
// every polygon in another pen, are drawn at once. The canvas's pen, brush and pixels are left
// to the batch until it is finished.
class PolygonBatch {
 public:
  explicit PolygonBatch(Canvas& canvas);

  void polygon(std::span<const Point> points) {
    if (orderless_ && !BlockUnion::small(points)) {
      gather(points);
    } else {
      canvas_.polygon(points);
    }
  }
  // Lays what was gathered; the batch is empty again.
  void finish();

 private:
  void gather(std::span<const Point> points);

  Canvas& canvas_;
  bool orderless_;
  raster::Window window_;
  BlockUnion gathered_;
};

}  // namespace velmo
