#include "picture/picture_import.h"

#include <nettle/sha2.h>

#include <algorithm>
#include <utility>

#include "picture/picture_decoder.h"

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
void sweepGauge(ProgressSink& gauge) {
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

void sizeToPicture(PictureHolder holder) {
  holder.bounds.right = holder.bounds.left + holder.canvas.width();
  holder.bounds.bottom = holder.bounds.top + holder.canvas.height();
}

}  // namespace

void takePicture(PictureHolder holder, Bitmap picture) {
  holder.canvas.bitmap() = std::move(picture);
  sizeToPicture(holder);
}

void drawCentrePreview(const Bitmap& picture, int brightness, bool blackAndWhite, Canvas& preview,
                       ProgressSink& gauge) {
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

void PictureMemory::notice(Image& image) {
  if (!image.canvas.writtenSinceSeen()) {
    return;
  }
  forget(image.name);
  image.canvas.seen();
}

void PictureMemory::forget(const std::string& image) {
  std::erase_if(decoded_, [&](const Decoded& decoded) { return decoded.image->name == image; });
  std::erase_if(
      drawn_, [&](const Drawn& drawn) { return drawn.preview == image || drawn.picture == image; });
}

Result<void> PictureMemory::load(std::vector<std::uint8_t> bytes, Image& image) {
  const Digest digest = sha256(bytes);
  // What any image written on since holds is no longer what was decoded.
  notice(image);
  std::vector<Image*> holders;
  for (const Decoded& decoded : decoded_) {
    holders.push_back(decoded.image);
  }
  for (Image* holder : holders) {
    notice(*holder);
  }
  const auto entry = std::find_if(decoded_.begin(), decoded_.end(), [&](const Decoded& decoded) {
    return decoded.image->name == image.name;
  });
  if (entry != decoded_.end() && entry->digest == digest) {
    // The same bytes decode to the same picture, which the image holds untouched.
    sizeToPicture(PictureHolder{image.canvas, image.bounds});
    return {};
  }
  Bitmap picture;
  if (const auto other =
          std::find_if(decoded_.begin(), decoded_.end(),
                       [&](const Decoded& decoded) { return decoded.digest == digest; });
      other != decoded_.end()) {
    release(bytes);  // before the copy is made
    picture = std::as_const(other->image->canvas).bitmap();
  } else {
    Result<Bitmap> decoded = decodePicture(bytes);
    release(bytes);
    if (!decoded) {
      return Error{decoded.error()};
    }
    picture = std::move(decoded).value();
  }
  takePicture(PictureHolder{image.canvas, image.bounds}, std::move(picture));
  forget(image.name);
  image.canvas.seen();
  decoded_.push_back({.image = &image, .digest = digest});
  return {};
}

template <class Draw>
bool PictureMemory::drawUnlessDrawn(Drawn now, Image& picture, Image& preview, Draw draw) {
  notice(picture);
  notice(preview);
  now.picture = picture.name;
  now.preview = preview.name;
  const auto entry = std::find_if(drawn_.begin(), drawn_.end(), [&](const Drawn& drawn) {
    return drawn.preview == preview.name;
  });
  if (entry != drawn_.end() && *entry == now) {
    return true;
  }
  draw();
  forget(preview.name);
  preview.canvas.seen();
  drawn_.push_back(std::move(now));
  return false;
}

void PictureMemory::drawCentrePreview(Image& picture, int brightness, bool blackAndWhite,
                                      Image& preview, ProgressSink& gauge) {
  Drawn now;
  now.brightness = brightness;
  now.blackAndWhite = blackAndWhite;
  const Bitmap& pixels = std::as_const(picture.canvas).bitmap();
  const bool drawnAlready = drawUnlessDrawn(std::move(now), picture, preview, [&] {
    velmo::drawCentrePreview(pixels, brightness, blackAndWhite, preview.canvas, gauge);
  });
  if (drawnAlready && !isEmpty(pixels)) {
    sweepGauge(gauge);
  }
}

void PictureMemory::drawFramePreview(Image& picture, Image& preview) {
  (void)drawUnlessDrawn(Drawn(), picture, preview, [&] {
    velmo::drawFramePreview(std::as_const(picture.canvas).bitmap(), preview.canvas);
  });
}

}  // namespace velmo
