#include "io/libraries.h"

#include <gif_lib.h>
#include <spng.h>
#include <webp/encode.h>
#include <zlib.h>

#include <string>

namespace quorvel {

namespace {

// libwebp numbers its versions as 0xMMmmrr.
std::string WebPVersion() {
  const int version = WebPGetEncoderVersion();
  return std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xFF) + "." +
         std::to_string(version & 0xFF);
}

}  // namespace

std::vector<LibraryInfo> PictureLibraries() {
  return {
      {"libspng", spng_version_string(), "BSD-2-Clause"},
      {"zlib", zlibVersion(), "Zlib"},
      // giflib has no call that tells its version: the one built against,
      // which its library's name (libgif.so.7) keeps to.
      {"giflib",
       std::to_string(GIFLIB_MAJOR) + "." + std::to_string(GIFLIB_MINOR) + "." +
           std::to_string(GIFLIB_RELEASE),
       "MIT"},
      {"libwebp", WebPVersion(), "BSD-3-Clause"},
  };
}

}  // namespace quorvel
