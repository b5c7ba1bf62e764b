#pragma once

#include <string>
#include <vector>

#include "platform/result.h"

// A customer's proof of a batch: every seal at its true size on A4 pages of a PDF file.
namespace velmo {

// One seal of the sheet: its 768-pixel PNG (466 dots to the inch) and the name printed under
// it (UTF-8).
struct ProofSeal {
  std::string png;
  std::string label;
};

// How many seals a page holds: columns and rows of 41.86 mm seals, each with its name below,
// 5 mm apart and 5 mm from the page's edges.
inline constexpr int kProofColumns = 4;
inline constexpr int kProofRows = 5;

// Writes the sheet whole (platform/safe_file): the seals in order, row by row, as many pages as
// they need. A message (Windows-1251) when a picture cannot be read or the file not written.
Result<void> writeProofSheet(const std::string& path, const std::vector<ProofSeal>& seals);

}  // namespace velmo
