/*
 * Decodes a BMP held in memory with stb_image, four channels a pixel. A unique_ptr owns the
 * pixels, and its deleter hands them back to stb_image.
 */
#include "stb_reader.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace quorvel::bench {

namespace {

void Free(void* pixels) { stbi_image_free(pixels); }

}  // namespace

StbPicture StbRead(std::span<const std::uint8_t> file) {
  StbPicture picture;
  int channels = 0;
  std::uint8_t* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()),
                                               &picture.width, &picture.height, &channels, 4);
  picture.pixels = {pixels, Free};
  return picture;
}

}  // namespace quorvel::bench
