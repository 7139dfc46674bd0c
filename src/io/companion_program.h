#pragma once

#include <string>

namespace quorvel {

// The companion inspector program: `morvex` in the folder of the running
// executable. Started by this path, never through a shell, so spaces or
// other characters in the folder name cannot turn it into another command.
std::string InspectorPath(const std::string& executablePath);

}  // namespace quorvel
