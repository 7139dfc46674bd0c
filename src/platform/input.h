#pragma once

namespace quorvel {

enum class MouseButton { Left, Right, Middle, Other };

// Modifier keys and held mouse buttons at the time of an event.
struct ShiftState {
  bool Shift = false;
  bool Alt = false;
  bool Ctrl = false;
  bool Left = false;
  bool Right = false;
  bool Middle = false;
  bool Double = false;  // the press is the second of a double-click
};

// Virtual-key codes as the key handlers see them; letters are 'A'..'Z'.
namespace vk {
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kMenu = 18;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
}  // namespace vk

}  // namespace quorvel
