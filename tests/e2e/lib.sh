# Helpers for driving the real editor under a private Xvfb with real input.
# Source it with the path of the quorvel binary as the script's first argument.
set -euo pipefail

QUORVEL=$(realpath "$1")

WORK=$(mktemp -d)
# A state folder of the test's own: no test sees another's journal of unsaved work.
export XDG_STATE_HOME="$WORK/state"
XVFB_PID=""
APP_PID=""

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Device pixels a layout pixel of the editor's window, for find_main_window.
CLIENT_SCALE=1

# Starts a private X server of the size $1 (default 1024x768x24). It keeps its
# resources (xrdb) when its last client goes.
start_display() {
  exec 3>"$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 300); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
  done
  [ -s "$WORK/display" ] || fail "the X server did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}

# Starts the editor with the given arguments and waits for its main window;
# sets WIN, CX, CY (the client area's top-left on the screen).
start_app() {
  (cd "$WORK" && exec "$QUORVEL" "$@") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  wait_for '[ "$(count_windows "Quorvel.*")" -ge 1 ]'
  find_main_window
}

# Sets WIN, CX, CY for the one window titled Quorvel...; call it again once a
# message box is gone, since the search may have found the box first.
find_main_window() {
  WIN=$(xdotool search --onlyvisible --name '^Quorvel' | head -n1)
  xdotool windowfocus --sync "$WIN" 2>/dev/null || true
  sleep 0.5
  read -r WX WY WW WH < <(window_geometry "$WIN")
  CX=$WX
  CY=$((WY + WH - 374 * CLIENT_SCALE))
}

window_geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '
    /^X=/ {x=$2} /^Y=/ {y=$2} /^WIDTH=/ {w=$2} /^HEIGHT=/ {h=$2}
    END {print x, y, w, h}'
}

# Number of visible windows whose title is exactly $1.
count_windows() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

# Polls for up to 20 s: on a loaded machine a window can take seconds to map.
wait_for() {
  for _ in $(seq 200); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}

# The RRGGBB colour of the one pixel that ImageMagick's txt: output describes.
txt_colour() {
  sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'a-f' 'A-F'
}

# The screen's colour at client position (x, y).
client_pixel() {
  import -window root -crop "1x1+$((CX + $1))+$((CY + $2))" -depth 8 txt:- | txt_colour
}

# The colour of picture file $1 at (x, y).
file_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | txt_colour
}

click_client() {
  xdotool mousemove --sync $((CX + $1)) $((CY + $2)) click "${3:-1}"
  sleep 0.2
}

wait_exit() {
  for _ in $(seq 200); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      wait "$APP_PID"
      local status=$?
      APP_PID=""
      return $status
    fi
    sleep 0.1
  done
  fail "the editor did not end"
}

# Types keys into the main window, giving it the focus first: without a
# window manager nobody hands it back after a dialog closes.
main_key() {
  xdotool windowfocus --sync "$WIN" 2>/dev/null || true
  xdotool key "$@"
}
