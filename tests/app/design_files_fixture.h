#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "params/default_design.h"
#include "params/design_file.h"
#include "tests/app/form_fixture.h"
#include "tests/temporary_folder.h"

// Helpers of the design file tests: a folder of their own, whole-file reads and writes, a
// design that differs from the start state in every field, and a snapshot of all that a
// restore may change.
namespace velmo {

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string encoded(const DesignRecord& design) {
  return encodeDesign(design).value();
}

// A 24-bit uncompressed BMP of one colour.
inline std::string plainBmp(int width, int height, Color color) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
  };
  bytes += "BM";
  put(54 + pixelBytes, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(pixelBytes, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      put(static_cast<std::uint32_t>(color.blue()), 1);
      put(static_cast<std::uint32_t>(color.green()), 1);
      put(static_cast<std::uint32_t>(color.red()), 1);
    }
    put(0, rowBytes - width * 3);
  }
  return bytes;
}

inline constexpr std::int32_t kBlackValue = 0x00000000;
inline constexpr std::int32_t kWhiteValue = 0x00FFFFFF;

// Differs from a freshly started form in every field, within every control's range, and with
// looks that agree with its style, underline and invert boxes, so restoring it into a fresh
// form and reading the form back gives it again. Its pictures are "centre.bmp" and
// "frame.bmp", to be found beside the design file.
inline DesignRecord distinctDesign() {
  DesignRecord d = defaultDesign();
  const std::array<int, kLineCount> boldBoxes = {1, 3, 5, 7, 9, 11, 13, 15, 33, 34, 35, 36, 37, 38};
  const std::array<int, kLineCount> italicBoxes = {2,  4,  6,  8,  10, 12, 14,
                                                   16, 39, 40, 41, 42, 43, 44};
  const auto setFlag = [&d](int box, bool value) { d.checkFlags[checkFlagIndex(box)] = value; };
  for (int i = 0; i < kLineCount; ++i) {
    const int ring = i < 8 ? i % 4 + 1 : 0;  // 0: a centre line
    const bool inverted = ring == 1 || ring == 3;
    d.texts[i] = "line " + std::to_string(i + 1);
    d.fontNames[i] = "Font " + std::to_string(i + 1);
    d.looks[i] = {inverted ? kBlackValue : 0x00102030 + i,
                  inverted ? kWhiteValue : 0x00405060 + i,
                  "Face " + std::to_string(i + 1),
                  i % 2 == 0,
                  i % 3 == 0,
                  ring == 2};
    setFlag(boldBoxes[i], d.looks[i].bold);
    setFlag(italicBoxes[i], d.looks[i].italic);
  }
  setFlag(17, true);
  setFlag(19, true);
  setFlag(26, true);
  for (int box : {21, 45, 46, 50}) {
    setFlag(box, false);
  }
  setFlag(47, true);
  setFlag(48, true);
  d.starIndex = 7;
  d.upDownPositions = {7, 20, 3, 40, 120, 130, 60};
  d.trackBarPositions = {-100, 10, 20, 30};
  d.shape2Left = 12;
  d.shape2Top = 34;
  d.shapeKind = 3;
  d.spinEditValues = {11, 12, 13, 14, 15, 16, 17, 18, 7, 21, 22, 23, 24, 25, 26, 55, 600, 1234, 5};
  d.displayTexts = {"\x4E", "2 mm", "4 mm", "120%", "130%"};
  d.centrePicFile = "centre.bmp";
  d.releaseX = 11;
  d.releaseY = -7;
  // A closed outline repeats its first vertex last, as the editor leaves it.
  d.vertices = {{-200, -150}, {200, -150}, {200, 150}, {-200, 150}, {-200, -150}};
  d.vertCount = 5;
  d.semiA = 200;
  d.semiB = 150;
  d.checkBox22 = true;
  d.framePicFile = "frame.bmp";
  return d;
}

// Everything a restore writes and the surfaces that show it.
struct FormSnapshot {
  DesignRecord design;
  Color inkColor, pickedColor, sample;
  std::vector<bool> visible;
  std::int32_t outLast = 0;
  bool isRound = false;
  Bitmap mockup, centrePicture, centrePreview, framePicture, framePreview, working, preview;

  explicit FormSnapshot(TForm1& form)
      : design(form.designRecord()),
        inkColor(form.inkColor),
        pickedColor(form.pickedColor),
        sample(form.Shape1.brushColor),
        outLast(form.outline.outLast),
        isRound(form.outline.isRound),
        mockup(form.Image2.canvas.bitmap()),
        centrePicture(form.Image4.canvas.bitmap()),
        centrePreview(form.Image3.canvas.bitmap()),
        framePicture(form.Image7.canvas.bitmap()),
        framePreview(form.Image8.canvas.bitmap()),
        working(form.Image5.canvas.bitmap()),
        preview(form.Image6.canvas.bitmap()) {
    for (Control* control : form.controls()) {
      visible.push_back(control->visible);
    }
  }

  friend bool operator==(const FormSnapshot&, const FormSnapshot&) = default;
};

}  // namespace velmo
