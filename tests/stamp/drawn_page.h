#pragma once

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/output/printed_pdf.h"
#include "tests/temporary_folder.h"

// A stamped page read back as a reader sees it: drawn by pdftoppm at 300 dpi, and the box of
// the seal's blue ink on it in millimetres from the page's top-left corner.
namespace velmo {

inline constexpr int kDpi = 300;
inline constexpr double kMillimetresPerPixel = 25.4 / kDpi;

// A page drawn by pdftoppm as a viewer shows it (its crop box, turned), RGB.
struct Page {
  int width = 0;
  int height = 0;
  std::string rgb;
  int channel(int x, int y, int c) const {
    return static_cast<unsigned char>(rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c]);
  }
  // The seal's blue ink: blue well above red (at least half covered, on paper).
  bool ink(int x, int y) const { return channel(x, y, 2) - channel(x, y, 0) > 127; }
  bool dark(int x, int y, int limit) const {
    return channel(x, y, 0) < limit && channel(x, y, 1) < limit && channel(x, y, 2) < limit;
  }
};

// The page, or an empty one (no pixels) when pdftoppm could not draw it.
inline Page drawnPage(const TemporaryFolder& folder, const std::string& pdf, int page,
                      const std::string& name) {
  const std::string prefix = folder.file(name);
  const test::CommandRun run = test::runCommand(
      "pdftoppm -cropbox -r " + std::to_string(kDpi) + " -f " + std::to_string(page) + " -l " +
      std::to_string(page) + " -singlefile " + test::quoted(pdf) + " " + test::quoted(prefix));
  if (run.status != 0) {
    return {};
  }
  std::ifstream file(prefix + ".ppm", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Page drawn;
  std::size_t at = 0;
  const auto field = [&]() {
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) {
      ++at;
    }
    const std::size_t start = at;
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) {
      ++at;
    }
    return bytes.substr(start, at - start);
  };
  if (field() != "P6") {
    return {};
  }
  drawn.width = std::stoi(field());
  drawn.height = std::stoi(field());
  field();  // 255
  drawn.rgb = bytes.substr(at + 1);
  if (drawn.rgb.size() != static_cast<std::size_t>(drawn.width) * drawn.height * 3) {
    return {};
  }
  return drawn;
}

// The box of the ink, in pixels: left, top, right, bottom (inclusive).
struct InkBox {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  double centreX() const { return (left + right + 1) / 2.0 * kMillimetresPerPixel; }
  double centreY() const { return (top + bottom + 1) / 2.0 * kMillimetresPerPixel; }
  double width() const { return (right - left + 1) * kMillimetresPerPixel; }
  double height() const { return (bottom - top + 1) * kMillimetresPerPixel; }
};

inline InkBox inkBox(const Page& page) {
  InkBox box;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.ink(x, y)) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
      }
    }
  }
  return box;
}

}  // namespace velmo
