#pragma once

#include <cstdint>
#include <string_view>

// Russian counts take one of three forms of their noun: 1, 21, 101 "печать"; 2-4, 22-24
// "печати"; 0, 5-20, 25-30, 111-114 "печатей".
namespace velmo {

// The form of the noun that follows the count n: `one` (1 печать), `few` (3 печати) or
// `many` (5 печатей).
constexpr std::string_view pluralRu(std::uint64_t n, std::string_view one, std::string_view few,
                                    std::string_view many) {
  const std::uint64_t lastTwo = n % 100;
  if (lastTwo >= 11 && lastTwo <= 14) {
    return many;
  }
  const std::uint64_t last = n % 10;
  return last == 1 ? one : last >= 2 && last <= 4 ? few : many;
}

}  // namespace velmo
