# Helpers for driving the real editor natively on a private headless Wayland
# compositor, whose input comes from the tests' compositor module. Source it
# with the arguments: the quorvel binary, the compositor module that feeds the
# input (weston_input.c), the find_picture helper and the start-up reference.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

INPUT_MODULE=$(realpath "$2")
FIND_PICTURE=$(realpath "$3")
REFERENCE=$(realpath "$4")
WESTON_PID=""
# Further processes of a test's own, ended with the compositor.
HELPER_PIDS=()
finish() {
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- editor output:" >&2
    cat "$WORK/app.log" >&2 2>/dev/null || true
    echo "--- compositor log, last lines:" >&2
    tail -n 20 "$WORK/weston.log" >&2 2>/dev/null || true
  fi
  local pid
  for pid in "${HELPER_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null
  cleanup
}
trap finish EXIT

# Linux input key codes.
KEY_RIGHT=106
KEY_LEFTCTRL=29
KEY_Q=16
KEY_C=46
KEY_V=47
KEY_LEFTSHIFT=42

start_compositor() {
  # Wayland sockets live in a private runtime folder; the suite runs as root
  # in CI, where none exists.
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  export QUORVEL_E2E_INPUT="$WORK/input"
  mkfifo "$QUORVEL_E2E_INPUT"
  export WAYLAND_DISPLAY="quorvel-e2e"
  # --debug offers the screenshot protocol; no idle time, or the shell locks
  # the screen and stops drawing.
  weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
    --socket="$WAYLAND_DISPLAY" --no-config --idle-time=0 --debug \
    --modules="$INPUT_MODULE" --log="$WORK/weston.log" >/dev/null 2>&1 &
  WESTON_PID=$!
  wait_for '[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]'
  unset DISPLAY
  export QT_QPA_PLATFORM=wayland
}

# The labels' texts depend on the fonts a machine has: the rectangle of the
# client area that find_picture leaves out.
LABELS="208,328,64,46"

# Starts the editor and waits until its window maps with every image area as
# the reference shows it, found in a screenshot pixel for pixel; sets CX, CY
# (the client area's top-left on the screen).
start_app_on_compositor() {
  (cd "$WORK" && exec "$QUORVEL") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  for _ in $(seq 50); do
    screenshot "$WORK/shot.png"
    read -r CX CY < <("$FIND_PICTURE" "$WORK/shot.png" "$REFERENCE" "$LABELS") && return 0
    kill -0 "$APP_PID" 2>/dev/null || fail "the editor ended: $(cat "$WORK/app.log")"
    sleep 0.2
  done
  fail "the window never showed the start-up reference picture"
}

# Writes what the compositor shows to $1.
screenshot() {
  local shots="$WORK/shots"
  rm -rf "$shots"
  mkdir "$shots"
  (cd "$shots" && timeout 10 weston-screenshooter) || fail "no screenshot from the compositor"
  mv "$shots"/*.png "$1"
}

# The colour at client position (x, y) in the last screenshot.
pixel_at() {
  convert "$WORK/shot.png" -crop "1x1+$((CX + $1))+$((CY + $2))" -depth 8 txt:- | txt_colour
}

# Writes input lines to the compositor module, all in one write so that they
# reach one window even while the focus moves.
send_input() {
  printf '%s\n' "$@" >"$QUORVEL_E2E_INPUT"
}

# Presses key $1 with Ctrl held.
ctrl_key() {
  send_input "down $KEY_LEFTCTRL" "key $1" "up $KEY_LEFTCTRL"
}

# For 20 s at most: runs the input command $1, takes a screenshot and is done
# once the check $2 holds of it. For input that may be lost while another
# window has the focus, and that does no harm when it lands twice.
until_shown() {
  local deadline=$((SECONDS + 20))
  while ((SECONDS < deadline)); do
    eval "$1"
    screenshot "$WORK/shot.png"
    if eval "$2"; then return 0; fi
    sleep 0.2
  done
  fail "timed out waiting for: $2"
}

# Ends the editor with Ctrl+Q, a menu shortcut, and expects a clean exit.
quit_app() {
  ctrl_key $KEY_Q
  wait_exit || fail "the editor ended with status $?"
  if grep -qi "could not\|failed" "$WORK/app.log"; then
    fail "the editor complained: $(cat "$WORK/app.log")"
  fi
}
