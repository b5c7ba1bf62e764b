#include "render/centre_block.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "paint/arith.h"

namespace velmo {

namespace {

constexpr std::int32_t kCentre = 384;

// The box offsets -r..r that land on the canvas rows or columns 0..side-1, centred on the
// seal centre: only these are examined, so a box of any size costs at most a canvas.
struct OffsetRange {
  std::int32_t first;
  std::int32_t last;  // first > last when no offset lands on the canvas
};

OffsetRange onCanvas(std::int32_t r, std::int32_t centre, int side) {
  return {std::max(-r, -centre), std::min(r, side - 1 - centre)};
}

// The picture index for each box offset of `range`, stretching the picture's `size` pixels
// over the box -r..r, nearest pixel, truncating.
std::vector<std::int32_t> sourceIndexes(OffsetRange range, std::int32_t r, std::int32_t size) {
  std::vector<std::int32_t> indexes;
  indexes.reserve(static_cast<std::size_t>(std::max(range.last - range.first + 1, 0)));
  for (std::int32_t d = range.first; d <= range.last; ++d) {
    indexes.push_back(wrapMul(wrapAdd(d, r), size - 1) / r / 2);
  }
  return indexes;
}

void drawPicture(const OutlineModel& outline, std::int32_t ringOffset,
                 const CentreBlockSettings& settings, const CentreBlockTargets& targets) {
  ProgressSink& gauge = targets.gauge;
  const std::int32_t roomAcross = wrapAdd(outline.semiA, ringOffset);
  const std::int32_t roomDown = wrapAdd(outline.semiB, ringOffset);
  if (roomAcross < 0 || roomDown < 0) {
    return;
  }
  const std::int32_t rx = wrapMul(settings.widthPercent, roomAcross) / 100;
  const std::int32_t ry = wrapMul(settings.heightPercent, roomDown) / 100;
  const std::int32_t area = wrapMul(rx, ry);
  gauge.show(false);
  gauge.setMaxValue(wrapMul(4, area));
  gauge.setProgress(wrapMul(3, area));
  gauge.show(true);
  // A box without width or height cannot stretch the picture over it.
  if (rx <= 0 || ry <= 0 || settings.picture == nullptr || settings.picture->width() == 0 ||
      settings.picture->height() == 0) {
    return;
  }
  const Bitmap& picture = *settings.picture;
  const int brightness = settings.brightness;
  const std::int32_t centre = kCentre * settings.scale;
  const OffsetRange across = onCanvas(rx, centre, targets.working.width());
  const OffsetRange down = onCanvas(ry, centre, targets.working.height());
  const std::vector<std::int32_t> columns = sourceIndexes(across, rx, picture.width());
  const std::vector<std::int32_t> rows = sourceIndexes(down, ry, picture.height());
  // The box is taken column by column, the gauge moving on at every pixel. Each pixel is
  // written once and nothing written is read again, so the pixels are laid row by row, the
  // way the canvas holds them, after the gauge's steps. Only the pixels on the canvas are
  // examined; the gauge then stands where the whole box would have left it, at full.
  std::int32_t progress = wrapMul(3, area);
  for (std::int32_t x = across.first; x <= across.last; ++x) {
    for (std::int32_t y = down.first; y <= down.last; ++y) {
      progress = wrapAdd(progress, 1);
      gauge.setProgress(progress);
    }
  }
  gauge.setProgress(wrapMul(4, area));
  for (std::int32_t y = down.first; y <= down.last; ++y) {
    // A place outside the picture reads as no colour, as Bitmap::pixel has it.
    const std::int32_t py = rows[static_cast<std::size_t>(y - down.first)];
    const std::span<const std::uint32_t> source =
        py >= 0 && py < picture.height() ? picture.row(py) : std::span<const std::uint32_t>{};
    for (std::int32_t x = across.first; x <= across.last; ++x) {
      const std::int32_t px = columns[static_cast<std::size_t>(x - across.first)];
      const Color colour = px >= 0 && static_cast<std::size_t>(px) < source.size()
                               ? Color(source[static_cast<std::size_t>(px)])
                               : clNone;
      if (isCentreInk(colour, brightness)) {
        targets.working.setPixel(x + centre, y + centre, settings.inkColor);
      }
    }
  }
}

void selectFont(GlyphPainter& glyphs, const TextLineSettings& line) {
  glyphs.setsf(line.size, line.font, line.style);
}

// The height of the line's tallest glyph; a star mark measures as the star glyph.
std::int32_t lineHeight(const TextLineSettings& line, const CentreBlockSettings& settings,
                        const CentreBlockTargets& targets) {
  std::int32_t height = 0;
  selectFont(targets.glyphs, line);
  for (const char ch : line.text) {
    std::int32_t glyphHeight = 0;
    if (ch == '*') {
      targets.glyphs.setsf(line.size, settings.star.font, line.style);
      glyphHeight = layoutHeight(targets.scratch, std::string(1, settings.star.character));
      selectFont(targets.glyphs, line);
    } else {
      glyphHeight = layoutHeight(targets.scratch, std::string(1, ch));
    }
    height = std::max(height, std::abs(glyphHeight));
  }
  return height;
}

void drawLines(const CentreBlockSettings& settings, const CentreBlockTargets& targets) {
  ProgressSink& gauge = targets.gauge;
  gauge.show(false);
  gauge.setMaxValue(24);
  gauge.setProgress(18);
  gauge.show(true);
  std::array<std::int32_t, 6> heights{};
  std::int32_t total = 0;
  for (std::size_t i = 0; i < settings.lines.size(); ++i) {
    heights[i] = lineHeight(settings.lines[i], settings, targets);
    if (!settings.lines[i].text.empty()) {
      total += heights[i];
    }
  }
  const std::int32_t centre = kCentre * settings.scale;
  std::int32_t y = centre - total / 2;
  for (std::size_t i = 0; i < settings.lines.size(); ++i) {
    const TextLineSettings& line = settings.lines[i];
    selectFont(targets.glyphs, line);
    y += heights[i];
    targets.glyphs.rotchar(line.text, 0, centre, y, false, false);
    gauge.setProgress(18 + static_cast<int>(i) + 1);
  }
}

}  // namespace

void drawCentreBlock(const OutlineModel& outline, std::int32_t ringOffset,
                     const CentreBlockSettings& settings, const CentreBlockTargets& targets) {
  if (settings.pictureInCentre) {
    drawPicture(outline, ringOffset, settings, targets);
  } else {
    drawLines(settings, targets);
  }
  targets.gauge.show(false);
}

}  // namespace velmo
