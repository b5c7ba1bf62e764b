#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "paint/bitmap.h"
#include "paint/color.h"
#include "paint/geometry.h"
#include "picture/picture_decoder.h"
#include "tests/temporary_folder.h"

// A printed PDF file read back as a reader of it would, with poppler's tools: what pdfinfo
// says of it, the images pdfimages finds in it, and the page as pdftocairo draws it. pdftoppm
// would smooth the images' edges, pdftocairo draws their dots as they are.
namespace velmo::test {

// One row of `pdfimages -list`.
struct ListedImage {
  int width = 0;
  int height = 0;
  std::string color;  // "rgb"
  int bitsPerComponent = 0;
  std::string encoding;  // "image" for an image stored as it is
  int xPpi = 0;
  int yPpi = 0;
};

// A word for the shell, whatever it holds.
inline std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) {
    result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return result + "'";
}

struct CommandRun {
  int status = -1;     // the exit status, -1 when the command did not exit
  std::string output;  // standard output and standard error together
};

inline CommandRun runCommand(const std::string& command) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    throw std::runtime_error("cannot run " + command);
  }
  CommandRun run;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.output.append(buffer, got);
  }
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// A folder of its own that holds the PDF file and whatever the tools make of it; removed with
// everything in it.
class PrintedPdf {
 public:
  std::string file(const std::string& name) const { return folder_.file(name); }
  // Where the printer is to write.
  std::string path() const { return file("page.pdf"); }

  // All that pdfinfo says: page count, page size, and any complaint about the file.
  std::string info() const { return runCommand("pdfinfo " + quoted(path())).output; }

  std::vector<ListedImage> images() const {
    std::istringstream rows(runCommand("pdfimages -list " + quoted(path())).output);
    std::string row;
    std::getline(rows, row);  // the heading
    std::getline(rows, row);  // the rule under it
    std::vector<ListedImage> listed;
    while (std::getline(rows, row)) {
      std::istringstream fields(row);
      int page = 0, number = 0, components = 0;
      std::string type, interpolate, object, generation;
      ListedImage image;
      if (fields >> page >> number >> type >> image.width >> image.height >> image.color >>
          components >> image.bitsPerComponent >> image.encoding >> interpolate >> object >>
          generation >> image.xPpi >> image.yPpi) {
        listed.push_back(image);
      } else {
        throw std::runtime_error("pdfimages says: " + row);
      }
    }
    return listed;
  }

  // The first image of the page, dot for dot, as pdfimages takes it out of the file.
  Bitmap firstImage() const {
    std::filesystem::remove(file("image-000.png"));
    runCommand("pdfimages -png -f 1 -l 1 " + quoted(path()) + " " + quoted(file("image")));
    return loaded(file("image-000.png"));
  }

  // The part `region` of the page drawn at dotsPerInch: its pixel (0, 0) is the page's pixel
  // (region.left, region.top), counted from the top-left corner of the sheet.
  Bitmap rendered(int dotsPerInch, Rect region) const {
    std::filesystem::remove(file("page.png"));
    runCommand("pdftocairo -png -singlefile -r " + std::to_string(dotsPerInch) + " -x " +
               std::to_string(region.left) + " -y " + std::to_string(region.top) + " -W " +
               std::to_string(region.width()) + " -H " + std::to_string(region.height()) + " " +
               quoted(path()) + " " + quoted(file("page")));
    return loaded(file("page.png"));
  }

  // Where the page drawn at dotsPerInch differs from `dots` laid with their top-left dot on
  // page dot `origin` in a white surround one dot wide: the first such page dot, or "".
  std::string misplaced(const Bitmap& dots, Point origin, int dotsPerInch) const {
    const Bitmap page = rendered(
        dotsPerInch,
        {origin.x - 1, origin.y - 1, origin.x + dots.width() + 1, origin.y + dots.height() + 1});
    if (page.width() != dots.width() + 2 || page.height() != dots.height() + 2) {
      return "the page drawn is too small";
    }
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const Color dot = dots.contains(x - 1, y - 1) ? dots.pixel(x - 1, y - 1) : clWhite;
        if (page.pixel(x, y) != dot) {
          return "page dot " + std::to_string(origin.x - 1 + x) + ", " +
                 std::to_string(origin.y - 1 + y);
        }
      }
    }
    return "";
  }

 private:
  static Bitmap loaded(const std::string& png) {
    Result<Bitmap> picture = loadPicture(png);
    if (!picture) {
      throw std::runtime_error("no picture " + png + ": " + picture.error());
    }
    return std::move(picture).value();
  }

  TemporaryFolder folder_;
};

}  // namespace velmo::test
