#include "picture/ageing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "paint/arith.h"
#include "paint/raster.h"

namespace velmo {

namespace {

constexpr int centre = 384;

// Two challengers in turn; each test sees the sample as the tests before it left it.
int pulledSample(const OutlineModel& outline, int sample, SmearDirection direction,
                 const RandomBelow& random) {
  for (int round = 0; round < 2; ++round) {
    const int challenger = random(outline.outLast + 1);
    if (direction.dx < 0 && outline.outX[sample] > outline.outX[challenger]) {
      sample = challenger;
    }
    if (direction.dx > 0 && outline.outX[sample] < outline.outX[challenger]) {
      sample = challenger;
    }
    if (direction.dy < 0 && outline.outY[sample] > outline.outY[challenger]) {
      sample = challenger;
    }
    if (direction.dy > 0 && outline.outY[sample] < outline.outY[challenger]) {
      sample = challenger;
    }
  }
  return sample;
}

// The point on the ray from the centre through the sample at `percent` of its distance.
Point scaledEnd(const OutlineModel& outline, int sample, std::int32_t percent) {
  return {wrapAdd(wrapMul(outline.outX[sample], percent) / 100, centre),
          wrapAdd(wrapMul(outline.outY[sample], percent) / 100, centre)};
}

raster::Window windowOf(const Bitmap& bitmap) {
  return {0, 0, bitmap.width() - 1, bitmap.height() - 1};
}

// A line steeper than 45 degrees, walked along Y.
bool steepLine(Point from, Point to) {
  return std::llabs(std::int64_t{to.x} - from.x) < std::llabs(std::int64_t{to.y} - from.y);
}

// The smear over any store of pixels: walk(step) hands step each pixel of the walk in turn,
// which has the wanted colour when its colourBits equal `wanted`; `painted` is what the smear
// leaves. The walk is the Bresenham line that drives along the longer extent (X when they
// are equal) from its smaller end, which raster::line lays exactly so. Off the canvas nothing
// reads as the wanted colour and nothing is painted, and a line meets the canvas in one
// stretch of its walk, so walking only that stretch changes nothing.
template <class Element, class Walk>
void smearAlong(Walk walk, int tolerance, Element colourBits, Element wanted, Element painted) {
  int count = 0;
  walk([&](Element& pixel) {
    const bool holds = (pixel & colourBits) == wanted;
    count = holds ? tolerance : count;
    // Chosen, not branched on: where runs start and end follows the picture. A pixel of the
    // wanted colour already is left as it is.
    pixel = !holds && count > 0 ? painted : pixel;
    --count;
  });
}

// A white scratch on the canvas itself, in the pen's mode.
void scratch(Canvas& working, const AgeLine& line, Color pickedColor) {
  working.pen.color = clWhite;
  working.moveTo(line.from.x, line.from.y);
  working.lineTo(line.to.x, line.to.y);
  working.pen.color = pickedColor;
}

// The canvas as a pass of lines sees it: a byte a pixel, 0 for any colour the pass neither
// looks for nor paints, 1 + k for the pass's colour k, with paintedBit on the pixels the pass
// changed. Half the lines run steeply, a row apart at every pixel; in whole colours the
// canvas leaves the nearer caches and such a walk waits for memory at every pixel. Rows are
// padded to whole groups of 8, which write-back tests at once.
class CodedPixels {
 public:
  // At most three colours; repeats share a code.
  CodedPixels(const Bitmap& bitmap, std::span<const Color> colours)
      : window_(windowOf(bitmap)),
        stride_((static_cast<std::size_t>(bitmap.width()) + group - 1) / group * group) {
    for (const Color colour : colours) {
      if (std::find(values_.begin() + 1, values_.begin() + 1 + count_, colour.value) ==
          values_.begin() + 1 + count_) {
        values_[++count_] = colour.value;
      }
    }
    encode(bitmap);
  }
  CodedPixels(const CodedPixels&) = delete;
  CodedPixels& operator=(const CodedPixels&) = delete;

  // The code of one of the colours.
  std::uint8_t code(Color colour) const {
    return static_cast<std::uint8_t>(
        std::find(values_.begin() + 1, values_.begin() + 1 + count_, colour.value) -
        values_.begin());
  }

  void smear(const AgeLine& line, int tolerance, std::uint8_t wanted) {
    smearAlong<std::uint8_t>(walk(line, raster::LineEnd::Drawn), tolerance, colourBits, wanted,
                             static_cast<std::uint8_t>(wanted | paintedBit));
  }

  // Like lineTo in the copying pen, without the end pixel.
  void scratch(const AgeLine& line, std::uint8_t colour) {
    const auto painted = static_cast<std::uint8_t>(colour | paintedBit);
    walk(line, raster::LineEnd::Skipped)(
        [&](std::uint8_t& pixel) { pixel = (pixel & colourBits) == colour ? pixel : painted; });
  }

  // Gives the changed pixels their colours.
  void writeBack(Canvas& canvas) const {
    // In locals: the canvas's notes written with every pixel might otherwise be any member.
    const std::array<std::uint32_t, 4> values = values_;
    const std::size_t width = static_cast<std::size_t>(window_.maxX) + 1;
    for (int y = 0; y <= window_.maxY; ++y) {
      const std::uint8_t* codes = codes_.data() + static_cast<std::size_t>(y) * stride_;
      for (std::size_t x = 0; x < width; x += group) {
        std::uint64_t word;
        std::memcpy(&word, codes + x, group);
        for (std::uint64_t changed = word & paintedBits; changed != 0; changed &= changed - 1) {
          const auto byte = static_cast<std::size_t>(std::countr_zero(changed)) / 8;
          const std::size_t i =
              x + (std::endian::native == std::endian::little ? byte : group - 1 - byte);
          canvas.setPixel(static_cast<int>(i), y, Color(values[codes[i] & colourBits]));
        }
      }
    }
  }

 private:
  static constexpr std::uint8_t paintedBit = 0x80;
  static constexpr std::uint8_t colourBits = 0x7F;
  static constexpr std::size_t group = 8;
  static constexpr std::uint64_t paintedBits = 0x0101010101010101u * paintedBit;

  // The walk of a line over the codes, pixel by pixel. It holds the codes' place copied out
  // of the members: a byte written through a member might otherwise be any member, to be read
  // again at every pixel.
  struct Walk {
    const AgeLine& line;
    raster::LineEnd end;
    raster::Window window;
    std::size_t stride;
    std::uint8_t* codes;

    template <class Step>
    void operator()(Step step) const {
      raster::linePlaces(line.from, line.to, end, window, stride,
                         [&](std::size_t place) { step(codes[place]); });
    }
  };
  Walk walk(const AgeLine& line, raster::LineEnd end) {
    return {line, end, window_, stride_, codes_.data()};
  }

  void encode(const Bitmap& bitmap) {
    // Unused codes repeat the first colour, over which the first code wins.
    const std::uint32_t first = values_[1];
    const std::uint32_t second = count_ >= 2 ? values_[2] : first;
    const std::uint32_t third = count_ >= 3 ? values_[3] : first;
    const auto codeOf = [=](std::uint32_t pixel) {
      std::uint8_t code = pixel == third ? 3 : 0;
      code = pixel == second ? 2 : code;
      return pixel == first ? std::uint8_t{1} : code;
    };
    codes_.assign(stride_ * static_cast<std::size_t>(window_.maxY + 1), 0);
    for (int y = 0; y <= window_.maxY; ++y) {
      const std::span<const std::uint32_t> pixels = bitmap.row(y);
      std::uint8_t* codes = codes_.data() + static_cast<std::size_t>(y) * stride_;
      // Blocks of a fixed length into a local buffer, which the compiler vectorises.
      constexpr std::size_t block = 16;
      std::size_t x = 0;
      for (; x + block <= pixels.size(); x += block) {
        std::array<std::uint8_t, block> local;
        for (std::size_t k = 0; k < block; ++k) {
          local[k] = codeOf(pixels[x + k]);
        }
        std::memcpy(codes + x, local.data(), block);
      }
      for (; x < pixels.size(); ++x) {
        codes[x] = codeOf(pixels[x]);
      }
    }
  }

  raster::Window window_;
  std::size_t stride_;
  std::array<std::uint32_t, 4> values_{};  // the colours by code; 0 is none of them
  std::size_t count_ = 0;
  std::vector<std::uint8_t> codes_;
};

}  // namespace

AgeLine chooseAgeLine(const OutlineModel& outline, SmearDirection direction,
                      const RandomBelow& random) {
  const int samples = outline.outLast + 1;
  int a = random(samples);
  int b = random(samples);
  a = pulledSample(outline, a, direction, random);
  b = pulledSample(outline, b, direction, random);
  const std::int32_t scaleA = 50 + random(100);
  const Point from = scaledEnd(outline, a, scaleA);
  const std::int32_t scaleB = 50 + random(100);
  return {from, scaledEnd(outline, b, scaleB)};
}

void smearline(Canvas& working, Point from, Point to, int tolerance, Color inkColor,
               Color pickedColor) {
  const Color wanted = steepLine(from, to) ? pickedColor : inkColor;
  Bitmap& bitmap = working.bitmap();
  const auto walk = [&](auto step) {
    raster::line(from, to, raster::LineEnd::Drawn, windowOf(bitmap),
                 [&](int x, int y) { step(bitmap.row(y)[static_cast<std::size_t>(x)]); });
  };
  smearAlong<std::uint32_t>(walk, tolerance, ~std::uint32_t{0}, wanted.value, wanted.value);
}

void drawAgeLines(Canvas& working, const OutlineModel& outline, const AgeingPass& pass,
                  const RandomBelow& random, ProgressSink& gauge) {
  const int lineCount = pass.lineCount;
  gauge.setMaxValue(lineCount * pass.passes);
  gauge.setProgress(0);
  gauge.show(true);
  if (outline.outLast < 0 || lineCount <= 0) {
    return;
  }
  const bool secondHalf = !pass.smear && pass.passes == 2;
  const auto eachLine = [&](auto draw) {
    for (int i = 1; i <= lineCount; ++i) {
      gauge.setProgress(secondHalf ? lineCount + i : i);
      draw(chooseAgeLine(outline, pass.direction, random));
    }
  };
  if (!pass.smear && working.pen.mode != PenMode::Copy) {
    // Scratches in another pen mode combine with what they cross, so they go to the canvas.
    eachLine([&](const AgeLine& line) { scratch(working, line, pass.pickedColor); });
    return;
  }
  const Bitmap& bitmap = std::as_const(working).bitmap();
  if (pass.smear) {
    const Color colours[] = {pass.inkColor, pass.pickedColor};
    CodedPixels coded(bitmap, colours);
    const std::uint8_t ink = coded.code(pass.inkColor);
    const std::uint8_t picked = coded.code(pass.pickedColor);
    eachLine([&](const AgeLine& line) {
      coded.smear(line, pass.tolerance, steepLine(line.from, line.to) ? picked : ink);
    });
    coded.writeBack(working);
    return;
  }
  const Color colours[] = {clWhite};
  CodedPixels coded(bitmap, colours);
  Point penPos{};
  eachLine([&](const AgeLine& line) {
    coded.scratch(line, coded.code(clWhite));
    penPos = line.to;
  });
  coded.writeBack(working);
  // The pen as the scratches on the canvas would have left it.
  working.pen.color = pass.pickedColor;
  working.moveTo(penPos.x, penPos.y);
}

void drawChosenAgeLines(Canvas& working, const std::vector<AgeLine>& lines, const AgeingPass& pass,
                        int scale) {
  for (const AgeLine& line : lines) {
    const Point from{wrapMul(line.from.x, scale), wrapMul(line.from.y, scale)};
    const Point to{wrapMul(line.to.x, scale), wrapMul(line.to.y, scale)};
    const bool steep = steepLine(line.from, line.to);
    for (int across = 0; across < scale; ++across) {
      const Point shift = steep ? Point{across, 0} : Point{0, across};
      const Point a{wrapAdd(from.x, shift.x), wrapAdd(from.y, shift.y)};
      const Point b{wrapAdd(to.x, shift.x), wrapAdd(to.y, shift.y)};
      if (pass.smear) {
        // A run grows by tolerance - 1 pixels on the plain seal, scale times that here.
        smearline(working, a, b, (pass.tolerance - 1) * scale + 1, pass.inkColor, pass.pickedColor);
      } else {
        working.pen.color = clWhite;
        working.moveTo(a.x, a.y);
        working.lineTo(b.x, b.y);
        working.pen.color = pass.pickedColor;
      }
    }
  }
}

SmearDirection randomDirection(const RandomBelow& random) {
  SmearDirection direction;
  direction.dx = random(3) - 1;
  direction.dy = random(3) - 1;
  return direction;
}

}  // namespace velmo
