// Feeds arbitrary bytes to the design file reader. Whatever it accepts must save again, and
// the saved bytes must read back as the same design and save to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "params/design_file.h"

namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "design file round trip broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const velmo::Result<velmo::DesignRecord> design = velmo::decodeDesign(bytes);
  if (!design) {
    return 0;
  }
  const velmo::Result<std::string> saved = velmo::encodeDesign(design.value());
  if (!saved) {
    broken("an accepted design is refused on saving");
  }
  // Only the flags may differ from the input (any byte but 1 saves as 0), and the trailing
  // bytes are dropped.
  if (saved.value().size() > bytes.size()) {
    broken("the saved file is longer than the file read");
  }
  const velmo::Result<velmo::DesignRecord> again = velmo::decodeDesign(saved.value());
  if (!again || !(again.value() == design.value())) {
    broken("the saved file reads back as another design");
  }
  const velmo::Result<std::string> savedAgain = velmo::encodeDesign(again.value());
  if (!savedAgain || savedAgain.value() != saved.value()) {
    broken("saving the design again gives other bytes");
  }
  return 0;
}
