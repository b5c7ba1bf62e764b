#include "picture/picture_import.h"

#include <utility>

namespace velmo {

void takePicture(Image& image, Bitmap picture) {
  image.bounds.right = image.bounds.left + picture.width();
  image.bounds.bottom = image.bounds.top + picture.height();
  image.canvas.bitmap() = std::move(picture);
}

void drawCentrePreview(const Bitmap& picture, int brightness, bool blackAndWhite, Canvas& preview,
                       Gauge& gauge) {
  constexpr int side = centrePreviewSide;
  if (picture.width() == 0 || picture.height() == 0) {
    preview.bitmap().fill(clWhite);
    return;
  }
  const int width = picture.width();
  const int height = picture.height();
  gauge.show(true);
  // The count runs over (side - 1) x side steps, so the last pixel gives exactly 100.
  constexpr int steps = (side - 1) * side;
  int previous = 1;
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const int percent = ((side - 1) * i + j) * 100 / steps;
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

}  // namespace velmo
