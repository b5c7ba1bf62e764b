// Feeds arbitrary text to the JSON reader of designs. A refusal must say why in a message of
// bounded length; whatever is accepted must write as JSON that reads back as the same design.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "params/design_json.h"
#include "platform/cp1251.h"

namespace {

// The longest refusal: a line number, a field's name and a value's excerpt.
constexpr std::size_t kLongestMessage = 400;

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "design JSON reader broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const velmo::Result<velmo::DesignRecord> design = velmo::designFromJson(text);
  if (!design) {
    if (design.error().empty() || design.error().size() > kLongestMessage ||
        !velmo::isUtf8(design.error())) {
      broken("a refusal without a message, or one too long or not UTF-8");
    }
    return 0;
  }
  const velmo::Result<velmo::DesignRecord> again =
      velmo::designFromJson(velmo::designToJson(design.value()));
  if (!again || !(again.value() == design.value())) {
    broken("an accepted design writes as JSON that reads back otherwise");
  }
  return 0;
}
