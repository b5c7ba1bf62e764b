#include "output/seal_vectors.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <potracelib.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "output/bmp_export.h"
#include "output/cairo_stream.h"
#include "output/seal_formats.h"
#include "platform/cp1251.h"

namespace velmo {

namespace {

constexpr int kWordBits = static_cast<int>(sizeof(potrace_word) * CHAR_BIT);

// The seal's ink as potrace's bitmap: one bit a pixel, the most significant bit leftmost.
// Rows keep the seal's order, so the traced curves are in the seal's pixel coordinates.
struct InkBits {
  std::vector<potrace_word> words;
  potrace_bitmap_t bitmap{};
};

std::unique_ptr<InkBits> inkBits(const Bitmap& seal, int side) {
  auto bits = std::make_unique<InkBits>();
  const int wordsPerRow = (side + kWordBits - 1) / kWordBits;
  bits->words.assign(static_cast<std::size_t>(wordsPerRow) * static_cast<std::size_t>(side), 0);
  for (int y = 0; y < side; ++y) {
    potrace_word* row = bits->words.data() + static_cast<std::size_t>(y) * wordsPerRow;
    for (int x = 0; x < side; ++x) {
      if (!isPaper(seal.pixel(x, y))) {
        row[x / kWordBits] |= potrace_word{1} << (kWordBits - 1 - x % kWordBits);
      }
    }
  }
  bits->bitmap.w = side;
  bits->bitmap.h = side;
  bits->bitmap.dy = wordsPerRow;
  bits->bitmap.map = bits->words.data();
  return bits;
}

struct TraceDeleter {
  void operator()(potrace_state_t* state) const { potrace_state_free(state); }
};
struct ParamDeleter {
  void operator()(potrace_param_t* param) const { potrace_param_free(param); }
};
using Trace = std::unique_ptr<potrace_state_t, TraceDeleter>;

// Specks of ink smaller than this are dust that no engraver can burn; the ageing effects leave
// thousands of them, each a subpath of its own.
constexpr double kLargestDustSquareMillimetres = 0.01;

// Potrace's turdsize: the largest speck left out, in pixels of the seal traced scale times
// finer (a pixel 25.4 / (466 scale) mm wide).
int dustPixels(int scale) {
  const double pixelsPerMillimetre = kSealPixelsPerInch * scale / 25.4;
  return static_cast<int>(kLargestDustSquareMillimetres * pixelsPerMillimetre *
                          pixelsPerMillimetre);
}

// Dust left out; the curves optimised (potrace joins Bézier segments while they stay within
// 0.2 pixels of the traced outline), with corners as potrace chooses them by default.
Result<Trace> traceInk(const Bitmap& seal, int scale, Gauge& gauge) {
  const int side = kSealSide * scale;
  const std::unique_ptr<InkBits> bits = inkBits(seal, side);
  const std::unique_ptr<potrace_param_t, ParamDeleter> param(potrace_param_default());
  if (!param) {
    return Error{cp1251(u8"Не хватает памяти.")};
  }
  param->turdsize = dustPixels(scale);
  param->opticurve = 1;
  param->opttolerance = 0.2;
  gauge.setMaxValue(100);
  gauge.setProgress(0);
  gauge.show(true);
  param->progress.callback = [](double progress, void* data) {
    static_cast<Gauge*>(data)->setProgress(static_cast<int>(progress * 100));
  };
  param->progress.data = &gauge;
  Trace trace(potrace_trace(param.get(), &bits->bitmap));
  if (!trace || trace->status != POTRACE_STATUS_OK) {
    return Error{cp1251(u8"Не хватает памяти.")};
  }
  return trace;
}

// All curves as one path, filled even-odd: potrace's curves never cross, so a hole inside
// ink and an island inside the hole alternate as they should.
void fillTrace(cairo_t* cairo, const potrace_state_t& trace, int scale, Color ink) {
  cairo_scale(cairo, 1.0 / scale, 1.0 / scale);
  cairo_new_path(cairo);
  for (const potrace_path_t* path = trace.plist; path != nullptr; path = path->next) {
    const potrace_curve_t& curve = path->curve;
    if (curve.n == 0) {
      continue;
    }
    const potrace_dpoint_t& start = curve.c[curve.n - 1][2];
    cairo_move_to(cairo, start.x, start.y);
    for (int i = 0; i < curve.n; ++i) {
      const potrace_dpoint_t* c = curve.c[i];
      if (curve.tag[i] == POTRACE_CORNER) {
        cairo_line_to(cairo, c[1].x, c[1].y);
        cairo_line_to(cairo, c[2].x, c[2].y);
      } else {
        cairo_curve_to(cairo, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
      }
    }
    cairo_close_path(cairo);
  }
  cairo_set_source_rgb(cairo, ink.red() / 255.0, ink.green() / 255.0, ink.blue() / 255.0);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cairo);
}

using SurfaceMaker = cairo_surface_t* (*)(cairo_write_func_t, void*, double, double);

// Draws the traced seal on a surface of `size` user units square, scaled so that the seal's
// 768 pixels fill it, and gives back what the surface wrote.
Result<std::string> drawTrace(SurfaceMaker makeSurface, double size, const Bitmap& seal, int scale,
                              Color ink, Gauge& gauge) {
  const Result<Trace> trace = traceInk(seal, scale, gauge);
  if (!trace) {
    return Error{trace.error()};
  }
  std::string bytes;
  cairo_surface_t* surface = makeSurface(appendBytes, &bytes, size, size);
  cairo_t* cairo = cairo_create(surface);
  cairo_scale(cairo, size / kSealSide, size / kSealSide);
  fillTrace(cairo, *trace.value(), scale, ink);
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    return Error{cp1251(u8"Библиотека cairo не смогла нарисовать печать: ") +
                 cairo_status_to_string(status) + "."};
  }
  gauge.setProgress(100);
  return bytes;
}

// Cairo 1.16 writes the document's width and height in the same numbers as its viewBox, so
// the physical size is put into the root element afterwards.
Result<std::string> withTrueSize(std::string svg) {
  const std::string cairoSize = "width=\"768pt\" height=\"768pt\"";
  const std::size_t at = svg.find(cairoSize);
  if (at == std::string::npos) {
    return Error{cp1251(u8"Библиотека cairo написала SVG не в том виде, который ожидался.")};
  }
  svg.replace(at, cairoSize.size(), "width=\"41.86mm\" height=\"41.86mm\"");
  return svg;
}

}  // namespace

Result<std::string> encodeSealSvg(const Bitmap& seal, int scale, Color ink, Gauge& gauge) {
  const Result<std::string> svg =
      drawTrace(cairo_svg_surface_create_for_stream, kSealSide, seal, scale, ink, gauge);
  if (!svg) {
    return svg;
  }
  return withTrueSize(svg.value());
}

Result<std::string> encodeSealPdf(const Bitmap& seal, int scale, Color ink, Gauge& gauge) {
  return drawTrace(cairo_pdf_surface_create_for_stream, kSealSizePoints, seal, scale, ink, gauge);
}

Result<std::string> encodeSealEps(const Bitmap& seal, int scale, Color ink, Gauge& gauge) {
  const SurfaceMaker eps = [](cairo_write_func_t write, void* closure, double width,
                              double height) {
    cairo_surface_t* surface = cairo_ps_surface_create_for_stream(write, closure, width, height);
    cairo_ps_surface_set_eps(surface, 1);
    return surface;
  };
  return drawTrace(eps, kSealSizePoints, seal, scale, ink, gauge);
}

}  // namespace velmo
