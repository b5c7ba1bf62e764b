#pragma once

#include <array>
#include <cstdint>

namespace velmo {

// Integer sine and cosine of i quarter-degrees scaled by 1000, for i = 0..2880 (two full
// turns), so that an angle 0..1439 plus an offset of 360 or 1080 stays inside the table:
// sintab[i + 360] serves as 1000 cos and costab[i + 360] as -1000 sin of angle i.
struct TrigTables {
  static constexpr int kSize = 2881;
  std::array<std::int32_t, kSize> sintab{};
  std::array<std::int32_t, kSize> costab{};

  // Fills both tables: Round(1000 sin(i pi / 720)) and Round(1000 cos(i pi / 720)).
  void initcs();
};

}  // namespace velmo
