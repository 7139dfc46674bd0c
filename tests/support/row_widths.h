#pragma once

#include <vector>

namespace quorvel::testing {

// Widths around the row converters' blocks of 4, 16, 32 and 64 pixels (and 8
// and 2 pixels a byte), so that every block size and every tail is reached.
inline std::vector<int> RowWidths() {
  std::vector<int> widths;
  for (int w = 1; w <= 200; ++w) widths.push_back(w);
  for (int w : {255, 256, 257, 319, 320, 321, 511, 512, 513}) widths.push_back(w);
  return widths;
}

}  // namespace quorvel::testing
