#pragma once

namespace quorvel::qt {

// Ends the program with `status` once its windows are done. On Wayland the
// process ends here, without the platform plugin's teardown, which can hang
// for good (see the .cpp); elsewhere `status` comes back for main to return.
int LeaveWindowSystem(int status);

}  // namespace quorvel::qt
