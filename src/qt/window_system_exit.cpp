#include "qt/window_system_exit.h"

#include "qt/qt_convert.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace quorvel::qt {

int LeaveWindowSystem(int status) {
  // Qt's Wayland plugin stops its two event threads when the application
  // object goes. If the main thread has just prepared a read for the first
  // one, that thread can quit without cancelling it, and the second then waits
  // forever for the read inside wl_display_read_events: the window is gone but
  // the process never ends. Nothing of the editor's is kept in that teardown
  // (files are written when saved, the compositor drops a client's clipboard
  // offer when it disconnects), so the process ends without it.
  if (!OnWayland()) return status;
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace quorvel::qt
