// Writes a design file for the desktop checks and the README pictures: the start design with
// the texts given on the command line, so that what the window shows can be told apart from
// what it starts with.
//   velmo_design_with_texts OUT.v61 [TEXT ...]
// The texts (UTF-8) go to the fourteen text lines in file order: the four clockwise ring
// lines, the four counter-clockwise ones, then the six centre lines. Lines not given keep
// their start texts; an empty argument empties a line.
#include <iostream>

#include "params/default_design.h"
#include "params/design_file.h"
#include "platform/cp1251.h"

int main(int argc, char* argv[]) {
  if (argc < 2 || argc - 2 > velmo::kLineCount) {
    std::cerr << "usage: velmo_design_with_texts OUT.v61 [TEXT ...] (at most " << velmo::kLineCount
              << " texts)\n";
    return 1;
  }
  velmo::DesignRecord design = velmo::defaultDesign();
  for (int line = 0; line < argc - 2; ++line) {
    design.texts[line] = velmo::utf8ToCp1251(argv[line + 2]);
  }
  const velmo::Result<void> saved = velmo::saveDesignFile(argv[1], design);
  if (!saved) {
    std::cerr << "velmo_design_with_texts: " << velmo::cp1251ToUtf8(saved.error()) << '\n';
    return 2;
  }
  return 0;
}
