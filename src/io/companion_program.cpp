#include "io/companion_program.h"

namespace quorvel {

std::string InspectorPath(const std::string& executablePath) {
  const std::size_t slash = executablePath.rfind('/');
  // Without a folder the bare name would be looked up on PATH; the current
  // folder is the executable's folder then.
  if (slash == std::string::npos) return "./morvex";
  return executablePath.substr(0, slash + 1) + "morvex";
}

}  // namespace quorvel
