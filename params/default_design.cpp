/*
 * Fills a design record in memory, group by group, and reads no file. Texts are set as
 * Windows-1251 bytes because the design file's encoder copies a text's bytes unchanged. The fields
 * that have a range and the empty vertex list satisfy that encoder, so the result can be saved as
 * it is.
 */
#include "params/default_design.h"

namespace velmo {

namespace {

// Windows-1251 bytes of "Строка" and of "мм".
constexpr const char* kLineWord = "\xD1\xF2\xF0\xEE\xEA\xE0";
constexpr const char* kMillimetres = "\xEC\xEC";

constexpr std::int32_t kWindowBackground = static_cast<std::int32_t>(0x80000005u);
constexpr std::int32_t kWindowText = static_cast<std::int32_t>(0x80000008u);
constexpr std::int32_t kBlack = 0;

}  // namespace

DesignRecord defaultDesign() {
  DesignRecord design;
  for (int ring = 1; ring <= 4; ++ring) {
    const std::string line = std::string(kLineWord) + " " + std::to_string(ring);
    // Ring 1 fills texts[0] and texts[4], ring 4 texts[3] and texts[7]; the loop below starts at
    // texts[8].
    design.texts[ring - 1] = "*  " + line + "  *";  // clockwise
    design.texts[ring + 3] = "  " + line + "  ";    // counter-clockwise
  }
  for (int centreLine = 1; centreLine <= 6; ++centreLine) {
    design.texts[centreLine + 7] = std::string(kLineWord) + " " + std::to_string(centreLine);
  }
  design.fontNames.fill("Arial");
  design.looks.fill(LineLook{kWindowBackground, kWindowText, "Arial", false, false, false});
  // Must follow the fill above, which would overwrite it.
  design.looks[0].fontColor = kBlack;  // Edit1 alone starts with black text
  design.starIndex = 1;
  design.upDownPositions = {0, 10, 1, 5, 90, 90, 0};
  design.trackBarPositions = {0, 0, 0, 255};
  design.shape2Left = 40;
  design.shape2Top = 64;
  design.shapeKind = 5;
  design.spinEditValues = {30, 30, 30, 30, 30, 30, 30,  30,   3, 30,
                           30, 30, 30, 30, 30, 40, 360, 2000, 3};
  design.displayTexts = {"\x2A", std::string("1 ") + kMillimetres,
                         std::string("0,5 ") + kMillimetres, "90%", "90%"};
  // These are the numbers in the boxes' names, not array positions, hence checkFlagIndex.
  for (int number : {21, 45, 46, 50}) {
    design.checkFlags[checkFlagIndex(number)] = true;
  }
  design.centrePicFile = "rusgerb.bmp";
  design.releaseX = 0;
  design.releaseY = 0;
  design.vertCount = 0;
  design.semiA = 350;
  design.semiB = 350;
  design.checkBox22 = false;
  design.framePicFile = "r1.bmp";
  return design;
}

}  // namespace velmo
