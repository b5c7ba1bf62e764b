#include "paint/distance_map.h"

#include <algorithm>

namespace velmo {

namespace {

// The lower envelope of the parabolas (x - v)^2 + f(v) over one row, written back into f.
// v and z are the envelope's vertices and the boundaries between them, kept by the caller
// so that every row reuses their storage.
void envelopeRow(std::int32_t* f, int n, std::vector<int>& v, std::vector<double>& z,
                 std::vector<std::int32_t>& original) {
  original.assign(f, f + n);
  int k = -1;
  for (int q = 0; q < n; ++q) {
    if (original[q] >= kFar) {
      continue;
    }
    const double fq = static_cast<double>(original[q]) + static_cast<double>(q) * q;
    double s = 0;
    while (k >= 0) {
      const int p = v[k];
      s = (fq - (static_cast<double>(original[p]) + static_cast<double>(p) * p)) / (2.0 * (q - p));
      if (s > z[k]) {
        break;
      }
      --k;
    }
    ++k;
    v[k] = q;
    z[k] = k == 0 ? -1e300 : s;
  }
  if (k < 0) {
    return;  // nothing finite on the row: it stays far
  }
  int j = 0;
  for (int x = 0; x < n; ++x) {
    while (j < k && z[j + 1] < x) {
      ++j;
    }
    const std::int64_t dx = x - v[j];
    f[x] = static_cast<std::int32_t>(std::min<std::int64_t>(dx * dx + original[v[j]], kFar));
  }
}

}  // namespace

std::vector<std::int32_t> squaredDistanceToOutside(const PixelMask& mask, bool edgeIsOutside) {
  const int width = mask.width;
  const int height = mask.height;
  std::vector<std::int32_t> distance(static_cast<std::size_t>(width) * height, kFar);
  // Down each column: the distance to the nearest pixel outside in that column, squared. The
  // columns are walked side by side, a row at a time, as the pixels lie in memory.
  const std::int32_t beyond = edgeIsOutside ? 0 : kFar;
  std::vector<std::int32_t> run(static_cast<std::size_t>(width), beyond);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = mask.cells.data() + static_cast<std::size_t>(y) * width;
    std::int32_t* out = distance.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      run[x] = in[x] != 0 ? std::min(run[x] + 1, kFar) : 0;
      out[x] = run[x];
    }
  }
  std::fill(run.begin(), run.end(), beyond);
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* in = mask.cells.data() + static_cast<std::size_t>(y) * width;
    std::int32_t* out = distance.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      run[x] = in[x] != 0 ? std::min(run[x] + 1, kFar) : 0;
      const std::int32_t nearest = std::min(out[x], run[x]);
      out[x] = nearest >= kFar ? kFar : nearest * nearest;
    }
  }
  // Along each row: the nearest of the columns' distances, each moved to this pixel.
  std::vector<int> vertices(static_cast<std::size_t>(width) + 1);
  std::vector<double> bounds(static_cast<std::size_t>(width) + 1);
  std::vector<std::int32_t> original;
  for (int y = 0; y < height; ++y) {
    std::int32_t* row = distance.data() + static_cast<std::size_t>(y) * width;
    envelopeRow(row, width, vertices, bounds, original);
    if (edgeIsOutside) {
      for (int x = 0; x < width; ++x) {
        const std::int32_t toEdge = std::min(x + 1, width - x);
        row[x] = std::min(row[x], toEdge * toEdge);
      }
    }
  }
  return distance;
}

}  // namespace velmo
