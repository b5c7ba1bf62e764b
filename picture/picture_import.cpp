#include "picture/picture_import.h"

#include <nettle/sha2.h>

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

PictureMemory::Digest sha256(const std::vector<std::uint8_t>& bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), bytes.data());
  PictureMemory::Digest digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

// Gives the memory back; assigning an empty list would keep it.
void release(std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t>().swap(bytes);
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

Result<void> PictureMemory::load(std::vector<std::uint8_t> bytes, Image& image) {
  const Digest digest = sha256(bytes);
  const Bitmap& held = image.canvas.bitmap();
  const auto unchangedFrom = [&digest](const Decoded& decoded) {
    return decoded.digest == digest && decoded.changes == decoded.picture->changes();
  };
  auto entry = std::find_if(decoded_.begin(), decoded_.end(),
                            [&](const Decoded& decoded) { return decoded.picture == &held; });
  if (entry != decoded_.end() && unchangedFrom(*entry)) {
    // The same bytes decode to the same picture, which the image holds untouched.
    sizeToPicture(image);
    return {};
  }
  Bitmap picture;
  if (const auto other = std::find_if(decoded_.begin(), decoded_.end(), unchangedFrom);
      other != decoded_.end()) {
    release(bytes);  // before the copy is made
    picture = *other->picture;
  } else {
    Result<Bitmap> decoded = decodePicture(bytes);
    release(bytes);
    if (!decoded) {
      return Error{decoded.error()};
    }
    picture = std::move(decoded).value();
  }
  takePicture(image, std::move(picture));
  if (entry == decoded_.end()) {
    entry = decoded_.emplace(decoded_.end());
    entry->picture = &held;
  }
  entry->changes = held.changes();
  entry->digest = digest;
  return {};
}

template <class Draw>
bool PictureMemory::drawUnlessDrawn(Drawn now, const Bitmap& preview, Draw draw) {
  now.preview = &preview;
  now.previewChanges = preview.changes();
  now.pictureChanges = now.picture->changes();
  auto entry = std::find_if(drawn_.begin(), drawn_.end(),
                            [&](const Drawn& drawn) { return drawn.preview == &preview; });
  if (entry != drawn_.end() && *entry == now) {
    return true;
  }
  draw();
  now.previewChanges = preview.changes();
  if (entry == drawn_.end()) {
    drawn_.push_back(now);
  } else {
    *entry = now;
  }
  return false;
}

void PictureMemory::drawCentrePreview(const Bitmap& picture, int brightness, bool blackAndWhite,
                                      Canvas& preview, Gauge& gauge) {
  const Drawn now{.picture = &picture, .brightness = brightness, .blackAndWhite = blackAndWhite};
  const bool drawnAlready = drawUnlessDrawn(now, preview.bitmap(), [&] {
    velmo::drawCentrePreview(picture, brightness, blackAndWhite, preview, gauge);
  });
  if (drawnAlready && !isEmpty(picture)) {
    sweepGauge(gauge);
  }
}

void PictureMemory::drawFramePreview(const Bitmap& picture, Canvas& preview) {
  (void)drawUnlessDrawn({.picture = &picture}, preview.bitmap(),
                        [&] { velmo::drawFramePreview(picture, preview); });
}

}  // namespace velmo
