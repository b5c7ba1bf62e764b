/*
 * Lays seal pictures out in a grid on A4 pages and writes them as one PDF file. writeProofSheet
 * draws through cairo into a string in memory; for each seal sealPicture loads the PNG and fitted
 * cuts the label to the seal's width. The first picture that cannot be read stops the loop, but
 * the cairo objects are still released before the error is returned. The target file is touched
 * only at the end, once the whole document has been made without error.
 */
#include "output/proof_sheet.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/cairo_stream.h"
#include "output/seal_vectors.h"
#include "output/vector_libraries.h"
#include "platform/cp1251.h"
#include "platform/regular_file.h"
#include "platform/safe_file.h"
#include "platform/system_files.h"

namespace velmo {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kPageWidth = 210 * kPointsPerMillimetre;  // A4
constexpr double kPageHeight = 297 * kPointsPerMillimetre;
constexpr double kGap = 5 * kPointsPerMillimetre;
constexpr double kLabelSize = 7;  // points
constexpr double kLabelHeight = 3.5 * kPointsPerMillimetre;
constexpr double kSeal = kSealSizePoints;

// In millimetres the columns take 10 + 4 x 41.86 + 15 = 192.4 of 210 and the rows 10 + 5 x 45.36 +
// 20 = 256.8 of 297; a larger grid that no longer fits stops the build.
static_assert(2 * kGap + kProofColumns * kSeal + (kProofColumns - 1) * kGap <= kPageWidth);
static_assert(2 * kGap + kProofRows * (kSeal + kLabelHeight) + (kProofRows - 1) * kGap <=
              kPageHeight);

// A seal's PNG as a cairo surface, in an error state when it cannot be read. The file is read by
// its UTF-8 name here: cairo's own reader opens names in Windows' local code page, which a
// temporary folder under a Cyrillic user name does not survive.
cairo_surface_t* sealPicture(const std::string& png) {
  constexpr std::size_t kLargestSealPng = 64 << 20;
  std::vector<std::uint8_t> bytes;
  if (Result<RegularFile> file = RegularFile::open(system_files::pathOf(png)); file) {
    if (Result<std::vector<std::uint8_t>> read = file.value().readUpTo(kLargestSealPng); read) {
      bytes = std::move(read.value());
    }
  }
  // When the file could not be opened or read, `bytes` is empty and cairo finds no PNG in it, so
  // that failure too comes back as the surface's error status. Cairo reads the stream during the
  // call, so both locals live long enough.
  UnreadBytes unread{bytes.data(), bytes.size()};
  return cairo_image_surface_create_from_png_stream(takeBytes, &unread);
}

// The label shortened, with "…", until it fits the seal's width.
std::string fitted(cairo_t* cairo, std::string label) {
  cairo_text_extents_t extents;
  for (bool shortened = false;; shortened = true) {
    const std::string shown = shortened ? label + "…" : label;
    cairo_text_extents(cairo, shown.c_str(), &extents);
    // The width is measured with the "…" included. An empty label ends the loop even if the mark
    // alone is too wide, so it cannot run for ever.
    if (extents.x_advance <= kSeal || label.empty()) {
      return shown;
    }
    do {  // one whole UTF-8 character off the end
      label.pop_back();
    } while (!label.empty() && (static_cast<unsigned char>(label.back()) & 0xC0) == 0x80);
    if (!label.empty() && (static_cast<unsigned char>(label.back()) & 0xC0) == 0xC0) {
      label.pop_back();
    }
  }
}

}  // namespace

Result<void> writeProofSheet(const std::string& path, const std::vector<ProofSeal>& seals) {
  if (Result<void> loaded = loadVectorLibraries(); !loaded) {
    return loaded;
  }
  std::string bytes;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(appendBytes, &bytes, kPageWidth, kPageHeight);
  cairo_t* cairo = cairo_create(surface);
  cairo_select_font_face(cairo, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cairo, kLabelSize);
  std::optional<Error> failure;
  constexpr std::size_t perPage = kProofColumns * kProofRows;
  for (std::size_t i = 0; i < seals.size() && !failure; ++i) {
    // A page is closed only when another seal follows; the last one is written out by
    // cairo_surface_finish.
    if (i > 0 && i % perPage == 0) {
      cairo_show_page(cairo);
    }
    // Seal 26 (from 0) has column 26 % 4 = 2 and row 26 % 20 / 4 = 1 on the second page: 98.72 mm
    // from the left and 55.36 mm from the top.
    const double x = kGap + static_cast<double>(i % kProofColumns) * (kSeal + kGap);
    const double y =
        kGap + static_cast<double>(i % perPage / kProofColumns) * (kSeal + kLabelHeight + kGap);
    cairo_surface_t* picture = sealPicture(seals[i].png);
    if (const cairo_status_t status = cairo_surface_status(picture);
        status != CAIRO_STATUS_SUCCESS) {
      failure = Error{cp1251(u8"Не удалось прочитать печать ") + utf8ToCp1251(seals[i].label) +
                      cp1251(u8" для листа.")};
    } else {
      cairo_save(cairo);
      cairo_translate(cairo, x, y);
      // The scale comes from the picture's own pixel size, so a picture of any resolution fills
      // the same square.
      cairo_scale(cairo, kSeal / cairo_image_surface_get_width(picture),
                  kSeal / cairo_image_surface_get_height(picture));
      cairo_set_source_surface(cairo, picture, 0, 0);
      cairo_paint(cairo);
      // Back to points before the label is drawn: fitted compares the text's width in user units
      // with kSeal, which is in points.
      cairo_restore(cairo);
      cairo_set_source_rgb(cairo, 0, 0, 0);
      // The baseline is 8 points below the seal, inside the 9.9 points of kLabelHeight, which
      // leaves room for descenders.
      cairo_move_to(cairo, x, y + kSeal + kLabelSize + 1);
      cairo_show_text(cairo, fitted(cairo, seals[i].label).c_str());
    }
    cairo_surface_destroy(picture);
  }
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  // Cairo keeps the first error of a surface, so one check after finishing covers the drawing and
  // the writing; `bytes` is complete only from here on.
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (failure) {
    return *failure;
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    return Error{cp1251(u8"Библиотека cairo не смогла нарисовать лист: ") +
                 cairo_status_to_string(status) + "."};
  }
  return replaceFile(path, bytes);
}

}  // namespace velmo
