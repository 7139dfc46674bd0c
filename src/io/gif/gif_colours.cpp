#include "io/gif/gif_colours.h"

#include <algorithm>
#include <array>
#include <string>

#include "io/gif/gif_codec.h"

namespace quorvel::gif {

namespace {

// An open-addressed map from colour to index, twice as large as it may get;
// a colour never has the top byte set, so that value marks a free slot.
class ColourMap {
 public:
  ColourMap() { slots_.fill(Slot{kFree, 0}); }

  std::uint8_t IndexOf(Color colour, std::vector<Color>& colours) {
    std::uint32_t slot = (colour * 2654435761u) >> 23;
    while (slots_[slot].colour != kFree && slots_[slot].colour != colour) {
      slot = (slot + 1) % kSlots;
    }
    if (slots_[slot].colour == kFree) {
      if (colours.size() == kMaxColours) {
        throw GifTooManyColours("A GIF file holds at most " + std::to_string(kMaxColours) +
                                " colours and this picture has more: export it as PNG or WebP instead");
      }
      slots_[slot] = Slot{colour, static_cast<std::uint8_t>(colours.size())};
      colours.push_back(colour);
    }
    return slots_[slot].index;
  }

 private:
  static constexpr std::uint32_t kSlots = 2 * kMaxColours;
  static constexpr Color kFree = 0xFF000000;
  struct Slot {
    Color colour;
    std::uint8_t index;
  };
  std::array<Slot, kSlots> slots_;
};

}  // namespace

std::optional<int> IndexedFrames::IndexOf(Color colour) const {
  const auto found = std::find(colours.begin(), colours.end(), colour);
  if (found == colours.end()) return std::nullopt;
  return static_cast<int>(found - colours.begin());
}

IndexedFrames IndexFrames(std::span<const Surface> frames) {
  IndexedFrames indexed;
  ColourMap map;
  for (const Surface& frame : frames) {
    std::vector<std::uint8_t>& out = indexed.frames.emplace_back(
        static_cast<std::size_t>(frame.Width()) * static_cast<std::size_t>(frame.Height()));
    std::size_t i = 0;
    // Runs of one colour are the rule in dot art: the last answer is kept.
    Color last = 0xFF000000;
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < frame.Height(); ++y) {
      const Color* row = frame.Row(y);
      for (int x = 0; x < frame.Width(); ++x, ++i) {
        if (row[x] != last) {
          last = row[x];
          lastIndex = map.IndexOf(last & 0xFFFFFF, indexed.colours);
        }
        out[i] = lastIndex;
      }
    }
  }
  return indexed;
}

}  // namespace quorvel::gif
