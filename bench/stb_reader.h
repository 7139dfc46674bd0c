#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace quorvel::bench {

// A picture as the single-header stb_image reader gives it: 4 bytes a pixel,
// red, green, blue, alpha.
struct StbPicture {
  int width = 0;
  int height = 0;
  std::unique_ptr<std::uint8_t, void (*)(void*)> pixels{nullptr, nullptr};
};

StbPicture StbRead(std::span<const std::uint8_t> file);

}  // namespace quorvel::bench
