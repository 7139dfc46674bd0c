#pragma once

#include <optional>
#include <string>

namespace quorvel {

// The display's bits per pixel from the system's text: leading blanks, an
// optional sign and the digits that follow, as a C integer conversion reads
// them; no digits or a missing value count as 16.
int DisplayDepthFromText(const std::optional<std::string>& text);

}  // namespace quorvel
