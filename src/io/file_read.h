#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// Reads the whole regular file at `path`. Refuses anything else (a folder, a
// pipe or a device could block or never end) and files longer than maxBytes,
// before reading. Throws std::runtime_error naming the file and the reason.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::uint64_t maxBytes);

}  // namespace quorvel
