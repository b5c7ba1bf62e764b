#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "paint/bitmap.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/geometry.h"
#include "platform/progress.h"
#include "platform/result.h"

// The loaded centre and frame pictures and their small previews in the settings panel: the
// centre picture reduced to black and white by the brightness threshold, the frame picture
// in grey and white.
namespace velmo {

inline constexpr int centrePreviewSide = 137;  // Image3
inline constexpr int framePreviewWidth = 60;   // Image8
inline constexpr int framePreviewHeight = 40;

// Where a loaded picture is held at its own size: a canvas and the place it takes, whose
// right and bottom edges follow the picture's size (the window's hidden, auto-sized images).
struct PictureHolder {
  Canvas& canvas;
  Rect& bounds;
};

// The holder takes the loaded picture and is sized to it.
void takePicture(PictureHolder holder, Bitmap picture);

// Rebuilds the 137 x 137 centre preview from the picture, sampling the nearest pixel of each
// square without keeping the aspect ratio. Black and white: black where the pixel is inked
// at this brightness, white elsewhere; otherwise the sampled colours. The gauge is shown
// while it works and runs from 0 to 100, which only the last pixel reaches. With no picture
// at all the preview is plain white.
void drawCentrePreview(const Bitmap& picture, int brightness, bool blackAndWhite, Canvas& preview,
                       ProgressSink& gauge);

// Rebuilds the 60 x 40 frame preview: grey where the sampled pixel's brightness sum is below
// 384, white elsewhere.
void drawFramePreview(const Bitmap& picture, Canvas& preview);

// Loading and previewing as above, remembering what each image's picture was decoded from and
// what each preview was drawn from, so that restoring a design that names the same files
// neither decodes nor draws again, and a file that another image holds already (one picture
// as both centre and frame) is copied from it rather than decoded and held twice over.
// Nothing is taken on trust: a file is read whole every time and compared by its SHA-256
// digest, so it is decoded again when a single byte differs, and a picture or preview with
// anything written on it since (its canvas says so: the memory is the one keeper of these
// canvases' written notes) is decoded or drawn afresh.
class PictureMemory {
 public:
  PictureMemory() = default;
  // What is remembered is about one form's own images; a copy remembers nothing.
  PictureMemory(const PictureMemory&) {}
  PictureMemory& operator=(const PictureMemory&);

  // Decodes a picture file's bytes into the holder, which takes the picture and its size. A
  // file that is no usable picture gives its message and leaves the holder as it was. The
  // bytes are let go as soon as they are decoded.
  Result<void> load(std::vector<std::uint8_t> bytes, Image& image);

  using Digest = std::array<std::uint8_t, 32>;

  // drawCentrePreview and drawFramePreview. A centre preview that is not drawn again still
  // takes the gauge through the very steps of a drawing.
  void drawCentrePreview(Image& picture, int brightness, bool blackAndWhite, Image& preview,
                         ProgressSink& gauge);
  void drawFramePreview(Image& picture, Image& preview);

 private:
  // The image that holds a picture as decoded from file bytes of this digest; known by its
  // name, and read through only to copy the picture it holds.
  struct Decoded {
    Image* image = nullptr;
    Digest digest{};
  };
  // The image (by name) that holds a preview as drawn from a picture's image with these
  // settings.
  struct Drawn {
    std::string preview;
    std::string picture;
    int brightness = 0;
    bool blackAndWhite = false;
    friend bool operator==(const Drawn&, const Drawn&) = default;
  };
  // Whether the preview holds what it would be drawn from now; if not, draw() runs and
  // the drawing is remembered.
  template <class Draw>
  bool drawUnlessDrawn(Drawn now, Image& picture, Image& preview, Draw draw);
  // Forgets what was remembered about an image written on since the memory last saw it.
  void notice(Image& image);
  void forget(const std::string& image);

  std::vector<Decoded> decoded_;
  std::vector<Drawn> drawn_;
};

}  // namespace velmo
