#pragma once

// A plain PNG writer for the generated icons: 8-bit RGB, unfiltered rows.

#include <cstdint>
#include <vector>

#include "core/surface.h"

namespace quorvel::tools {

std::vector<std::uint8_t> EncodePngRgb(const Surface& picture);

}  // namespace quorvel::tools
