#pragma once

#include <optional>
#include <string>
#include <vector>

#include "paint/bitmap.h"
#include "paint/color.h"
#include "paint/geometry.h"
#include "platform/printer.h"

namespace velmo::test {

// A printer that keeps what it was sent: the calls in order, and the page as dots.
class RecordingPrinter final : public Printer {
 public:
  std::vector<std::string> calls;  // "begin 360", "image 593x593 at 1703,2724", "end"
  int dotsPerInch = 0;
  Point origin;
  Bitmap image;
  std::optional<std::string> beginFailure;  // the message with which beginDoc fails

  Result<void> beginDoc(int dpi) override {
    calls.push_back("begin " + std::to_string(dpi));
    if (beginFailure) {
      return Error{*beginFailure};
    }
    dotsPerInch = dpi;
    return {};
  }
  void drawImage(Point at, const Bitmap& picture) override {
    calls.push_back("image " + std::to_string(picture.width()) + "x" +
                    std::to_string(picture.height()) + " at " + std::to_string(at.x) + "," +
                    std::to_string(at.y));
    origin = at;
    image = picture;
  }
  Result<void> endDoc() override {
    calls.push_back("end");
    return {};
  }

  // The dot at (x, y) of the page, counted from the printable area's corner: clNone where
  // nothing was printed and wherever the page is not (left of or above the corner).
  Color dot(int x, int y) const {
    if (x < 0 || y < 0) {
      return clNone;
    }
    return image.pixel(x - origin.x, y - origin.y);
  }

  // How many dots of the image landed on the page.
  long long dotsOnPage() const {
    long long count = 0;
    for (int j = 0; j < image.height(); ++j) {
      for (int i = 0; i < image.width(); ++i) {
        count += origin.x + i >= 0 && origin.y + j >= 0;
      }
    }
    return count;
  }
};

}  // namespace velmo::test
