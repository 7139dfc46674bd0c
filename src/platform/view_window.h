#pragma once

#include <functional>
#include <string>

#include "core/surface.h"

namespace quorvel {

// A window of its own beside the form that only shows: not modal, it takes no
// input but being closed, and it never takes the keyboard from the form.
// While Visible, the window system asks OnUpdate after every event to bring
// Picture up to date, then shows Picture Repeat x Repeat times side by side
// with no gaps, each pixel a Zoom x Zoom square at the form's scale. Only the
// pixels Picture wrote since they were last shown are repainted. Hidden, it
// is neither updated nor painted.
class ViewWindow {
 public:
  explicit ViewWindow(std::string name) : Name(std::move(name)) {}
  ViewWindow(const ViewWindow&) = delete;
  ViewWindow& operator=(const ViewWindow&) = delete;

  std::string Name;
  std::string Caption;
  bool Visible = false;
  int Zoom = 1;
  int Repeat = 1;
  Surface Picture;
  std::function<void()> OnUpdate;
  // The user closed the window; Visible is already false.
  std::function<void()> OnClose;
};

}  // namespace quorvel
