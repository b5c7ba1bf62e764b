#pragma once

#include <array>

// Where the seal lands on a page, worked out in the page's own space: the place is given as
// the reader sees the page (from the top-left corner of its crop box, after its turn), while
// the page's content is drawn in the unturned space of its media box.
namespace velmo {

inline constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// The seal's centre in millimetres from the top-left corner of the page as shown, and its
// turn in degrees, counter-clockwise as seen (-12 leans it to the right).
struct StampPlace {
  double xMillimetres = 0;
  double yMillimetres = 0;
  double angleDegrees = 0;
  bool operator==(const StampPlace&) const = default;
};

// A page's box as its dictionary gives it, in points: left, bottom, right, top (normalised,
// left < right and bottom < top), and its /Rotate as 0, 90, 180 or 270.
struct PageFrame {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
  int rotate = 0;

  double shownWidth() const;   // in points, across as the reader sees it
  double shownHeight() const;  // in points, down as the reader sees it
};

// Any whole number of degrees to 0, 90, 180 or 270 (PDF allows only multiples of 90; others
// are read as the nearest lower multiple, as viewers do).
int normalisedRotate(long long degrees);

// True when the place's centre lies on the page as shown (its edges included).
bool placeOnPage(const PageFrame& frame, const StampPlace& place);

// The matrix [a b c d e f] of the "cm" that draws a square form of `side` points, whose box
// starts at (boxLeft, boxBottom), centred on the place, upright as the reader sees the page
// and then turned by the place's angle.
std::array<double, 6> stampMatrix(const PageFrame& frame, const StampPlace& place, double boxLeft,
                                  double boxBottom, double side);

}  // namespace velmo
