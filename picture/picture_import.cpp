#include "picture/picture_import.h"

#include <algorithm>
#include <utility>

#include "platform/picture_decoder.h"

namespace velmo {

namespace {

constexpr int side = centrePreviewSide;
// The centre gauge counts the (side - 1) x side steps from the first pixel to the last,
// column by column, so that only the last pixel gives exactly 100.
constexpr int sweepSteps = (side - 1) * side;

constexpr int sweepPercent(int i, int j) {
  return ((side - 1) * i + j) * 100 / sweepSteps;
}

// The gauge as a drawing of the centre preview takes it: shown, then every percent from the
// first pixel's to the last pixel's once and in order (a step never passes more than one
// percent), then hidden.
void sweepGauge(Gauge& gauge) {
  gauge.show(true);
  for (int percent = sweepPercent(0, 0); percent <= sweepPercent(side - 1, side - 1); ++percent) {
    gauge.setProgress(percent);
  }
  gauge.show(false);
}

bool isEmpty(const Bitmap& picture) {
  return picture.width() == 0 || picture.height() == 0;
}

void sizeToPicture(Image& image) {
  image.bounds.right = image.bounds.left + image.canvas.width();
  image.bounds.bottom = image.bounds.top + image.canvas.height();
}

}  // namespace

void takePicture(Image& image, Bitmap picture) {
  image.canvas.bitmap() = std::move(picture);
  sizeToPicture(image);
}

void drawCentrePreview(const Bitmap& picture, int brightness, bool blackAndWhite, Canvas& preview,
                       Gauge& gauge) {
  if (isEmpty(picture)) {
    preview.bitmap().fill(clWhite);
    return;
  }
  const int width = picture.width();
  const int height = picture.height();
  gauge.show(true);
  // The gauge starts from a count it never shows, so the first pixel always sets it.
  int previous = 1;
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const int percent = sweepPercent(i, j);
      if (percent != previous) {
        gauge.setProgress(percent);
      }
      previous = percent;
      const Color sample = picture.pixel(i * width / side, j * height / side);
      if (blackAndWhite) {
        preview.setPixel(i, j, isCentreInk(sample, brightness) ? clBlack : clWhite);
      } else {
        preview.setPixel(i, j, sample);
      }
    }
  }
  gauge.show(false);
}

void drawFramePreview(const Bitmap& picture, Canvas& preview) {
  for (int i = 0; i < framePreviewWidth; ++i) {
    for (int j = 0; j < framePreviewHeight; ++j) {
      const Color sample = picture.pixel(i * picture.width() / framePreviewWidth,
                                         j * picture.height() / framePreviewHeight);
      preview.setPixel(i, j, sample.brightnessSum() < 384 ? clGray : clWhite);
    }
  }
}

PictureMemory& PictureMemory::operator=(const PictureMemory&) {
  decoded_.clear();
  drawn_.clear();
  return *this;
}

void PictureMemory::notice(Canvas& canvas) {
  if (!canvas.writtenSinceSeen()) {
    return;
  }
  std::erase_if(decoded_, [&](const Decoded& decoded) { return decoded.picture == &canvas; });
  std::erase_if(drawn_, [&](const Drawn& drawn) {
    return drawn.preview == &canvas || drawn.picture == &canvas;
  });
  canvas.seen();
}

Result<void> PictureMemory::load(std::vector<std::uint8_t> bytes, Image& image) {
  notice(image.canvas);
  const auto entry = std::find_if(decoded_.begin(), decoded_.end(), [&](const Decoded& decoded) {
    return decoded.picture == &image.canvas;
  });
  if (entry != decoded_.end() && entry->bytes == bytes) {
    // The same bytes decode to the same picture, which the image holds untouched.
    sizeToPicture(image);
    return {};
  }
  Result<Bitmap> picture = decodePicture(bytes);
  if (!picture) {
    return Error{picture.error()};
  }
  takePicture(image, std::move(picture).value());
  notice(image.canvas);
  decoded_.push_back({.picture = &image.canvas, .bytes = std::move(bytes)});
  return {};
}

template <class Draw>
bool PictureMemory::drawUnlessDrawn(Drawn now, Canvas& picture, Canvas& preview, Draw draw) {
  notice(picture);
  notice(preview);
  now.picture = &picture;
  now.preview = &preview;
  const auto entry = std::find_if(drawn_.begin(), drawn_.end(),
                                  [&](const Drawn& drawn) { return drawn.preview == &preview; });
  if (entry != drawn_.end() && *entry == now) {
    return true;
  }
  draw();
  notice(preview);
  drawn_.push_back(now);
  return false;
}

void PictureMemory::drawCentrePreview(Canvas& picture, int brightness, bool blackAndWhite,
                                      Canvas& preview, Gauge& gauge) {
  const Drawn now{.brightness = brightness, .blackAndWhite = blackAndWhite};
  const Bitmap& pixels = std::as_const(picture).bitmap();
  const bool drawnAlready = drawUnlessDrawn(now, picture, preview, [&] {
    velmo::drawCentrePreview(pixels, brightness, blackAndWhite, preview, gauge);
  });
  if (drawnAlready && !isEmpty(pixels)) {
    sweepGauge(gauge);
  }
}

void PictureMemory::drawFramePreview(Canvas& picture, Canvas& preview) {
  (void)drawUnlessDrawn({}, picture, preview,
                        [&] { velmo::drawFramePreview(std::as_const(picture).bitmap(), preview); });
}

}  // namespace velmo
