#pragma once

namespace quorvel {

// A picture's width and height as its file's header gives them.
struct PictureSize {
  int width = 0;
  int height = 0;
};

}  // namespace quorvel
