#!/usr/bin/env bash
# The real editor on a headless Wayland compositor, natively (no X server):
# its window maps, its image areas equal the start-up reference, and a key
# press reaches it. Arguments: the quorvel binary, the compositor module that
# feeds keys (weston_keys.c), the find_picture helper and the reference picture.
source "$(dirname "$0")/lib.sh"

KEYS_MODULE=$(realpath "$2")
FIND_PICTURE=$(realpath "$3")
REFERENCE=$(realpath "$4")
WESTON_PID=""
trap '[ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null; cleanup' EXIT

# Linux input key codes.
KEY_RIGHT=106
KEY_LEFTCTRL=29
KEY_Q=16

start_compositor() {
  # Wayland sockets live in a private runtime folder; the suite runs as root
  # in CI, where none exists.
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  export QUORVEL_E2E_KEYS="$WORK/keys"
  mkfifo "$QUORVEL_E2E_KEYS"
  export WAYLAND_DISPLAY="quorvel-e2e"
  # --debug offers the screenshot protocol; no idle time, or the shell locks
  # the screen and stops drawing.
  weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
    --socket="$WAYLAND_DISPLAY" --no-config --idle-time=0 --debug \
    --modules="$KEYS_MODULE" --log="$WORK/weston.log" >/dev/null 2>&1 &
  WESTON_PID=$!
  wait_for '[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]'
  unset DISPLAY
  export QT_QPA_PLATFORM=wayland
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

# The labels' texts depend on the fonts a machine has: the rectangle of the
# client area that find_picture leaves out.
LABELS="208,328,64,46"

start_compositor
(cd "$WORK" && exec "$QUORVEL") >"$WORK/app.log" 2>&1 &
APP_PID=$!

# The window maps with every image area as the reference shows it: the
# reference is found in the screenshot pixel for pixel.
for _ in $(seq 50); do
  screenshot "$WORK/shot.png"
  read -r CX CY < <("$FIND_PICTURE" "$WORK/shot.png" "$REFERENCE" "$LABELS") && break
  kill -0 "$APP_PID" 2>/dev/null || fail "the editor ended: $(cat "$WORK/app.log")"
  sleep 0.2
done
[ -n "${CX:-}" ] || fail "the window never showed the start-up reference picture"

# Right arrow moves the window by the edit size, 16: the marker's corner
# follows on the sheet.
echo "key $KEY_RIGHT" >"$QUORVEL_E2E_KEYS"
for _ in $(seq 50); do
  screenshot "$WORK/shot.png"
  [ "$(pixel_at $((272 + 16)) 8)" = "FFFF00" ] && break
  sleep 0.1
done
[ "$(pixel_at $((272 + 16)) 8)" = "FFFF00" ] || fail "the Right key did not move the window marker"
[ "$(pixel_at 272 8)" = "000000" ] || fail "the window marker stayed at the sheet's corner"

# Ctrl+Q, a menu shortcut, ends the editor.
printf 'down %d\nkey %d\nup %d\n' $KEY_LEFTCTRL $KEY_Q $KEY_LEFTCTRL >"$QUORVEL_E2E_KEYS"
wait_exit || fail "the editor ended with status $?"
grep -qi "could not\|failed" "$WORK/app.log" && fail "the editor complained: $(cat "$WORK/app.log")"
echo "e2e wayland: passed"
