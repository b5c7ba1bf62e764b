#include "stamp/stamp_place.h"

#include <cmath>
#include <numbers>

namespace velmo {

double PageFrame::shownWidth() const {
  return rotate % 180 == 0 ? right - left : top - bottom;
}

double PageFrame::shownHeight() const {
  return rotate % 180 == 0 ? top - bottom : right - left;
}

int normalisedRotate(long long degrees) {
  const long long turned = ((degrees % 360) + 360) % 360;
  return static_cast<int>(turned / 90 * 90);
}

bool placeOnPage(const PageFrame& frame, const StampPlace& place) {
  const double x = place.xMillimetres * kPointsPerMillimetre;
  const double y = place.yMillimetres * kPointsPerMillimetre;
  return std::isfinite(x) && std::isfinite(y) && x >= 0 && y >= 0 && x <= frame.shownWidth() &&
         y <= frame.shownHeight();
}

namespace {

struct UserPoint {
  double x;
  double y;
};

// The page's /Rotate turns it clockwise for the reader, so the reader's right and down are
// these directions of the page's own space.
UserPoint shownToUser(const PageFrame& frame, double right, double down) {
  switch (frame.rotate) {
    case 90:
      return {frame.left + down, frame.bottom + right};
    case 180:
      return {frame.right - right, frame.bottom + down};
    case 270:
      return {frame.right - down, frame.top - right};
    default:
      return {frame.left + right, frame.top - down};
  }
}

}  // namespace

std::array<double, 6> stampMatrix(const PageFrame& frame, const StampPlace& place, double boxLeft,
                                  double boxBottom, double side) {
  const UserPoint centre = shownToUser(frame, place.xMillimetres * kPointsPerMillimetre,
                                       place.yMillimetres * kPointsPerMillimetre);
  // Turned back against the page's own turn so that it stands upright as shown.
  const double radians = (frame.rotate + place.angleDegrees) * std::numbers::pi / 180.0;
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  const double halfX = boxLeft + side / 2;
  const double halfY = boxBottom + side / 2;
  return {cosine,
          sine,
          -sine,
          cosine,
          centre.x - (cosine * halfX - sine * halfY),
          centre.y - (sine * halfX + cosine * halfY)};
}

}  // namespace velmo
