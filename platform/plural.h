#pragma once

#include <cstdint>
#include <string_view>

// Russian nouns after a number: "1 печать", "3 печати", "5 печатей", "11 печатей", "21 печать".
namespace velmo {

constexpr std::string_view pluralRu(std::uint64_t n, std::string_view one, std::string_view few,
                                    std::string_view many) {
  const std::uint64_t lastTwo = n % 100;
  const std::uint64_t last = n % 10;
  if (lastTwo >= 11 && lastTwo <= 14) {
    return many;
  }
  if (last == 1) {
    return one;
  }
  return last >= 2 && last <= 4 ? few : many;
}

}  // namespace velmo
