#include "io/libraries.h"

#include <spng.h>
#include <zlib.h>

namespace quorvel {

std::vector<LibraryInfo> PictureLibraries() {
  return {
      {"libspng", spng_version_string(), "BSD-2-Clause"},
      {"zlib", zlibVersion(), "Zlib"},
  };
}

}  // namespace quorvel
