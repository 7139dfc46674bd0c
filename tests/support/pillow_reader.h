#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel::testing {

// A picture file as Pillow, a reader independent of this editor, shows it.
struct PillowFrame {
  int duration = 0;  // milliseconds
  int width = 0;
  int height = 0;
  std::string mode;                // Pillow's own: "RGB", "RGBA", "P"
  std::vector<std::uint8_t> rgba;  // red, green, blue, alpha a pixel, top row first
};
struct PillowPicture {
  int loop = -1;  // 0 plays forever; -1: the file does not say
  std::vector<PillowFrame> frames;
};

// Reads `path` with Debian's Python and Pillow; an unreadable file fails the test.
inline PillowPicture ReadWithPillow(const std::string& path) {
  const std::string command = "/usr/bin/python3 '" QUORVEL_PILLOW_FRAMES "' '" + path + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string text;
  char buffer[65536];
  for (std::size_t n; pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, n);
  }
  const int status = pipe != nullptr ? ::pclose(pipe) : -1;
  PillowPicture picture;
  EXPECT_EQ(status, 0) << "Pillow could not read " << path << ": " << text.substr(0, 2000);
  std::istringstream in(text);
  std::string word;
  std::size_t count = 0;
  in >> word >> count >> word >> picture.loop;
  for (std::size_t i = 0; i < count && in; ++i) {
    PillowFrame& frame = picture.frames.emplace_back();
    std::string hex;
    in >> word >> frame.duration >> frame.width >> frame.height >> frame.mode >> hex;
    for (std::size_t j = 0; j + 1 < hex.size(); j += 2) {
      frame.rgba.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(j, 2), nullptr, 16)));
    }
  }
  return picture;
}

}  // namespace quorvel::testing
