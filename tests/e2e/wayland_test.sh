#!/usr/bin/env bash
# The real editor on a headless Wayland compositor, natively (no X server):
# its window maps, its image areas equal the start-up reference, and a key
# press reaches it. Arguments: the quorvel binary, the compositor module that
# feeds the input (weston_input.c), the find_picture helper and the reference picture.
source "$(dirname "$0")/lib.sh"

INPUT_MODULE=$(realpath "$2")
FIND_PICTURE=$(realpath "$3")
REFERENCE=$(realpath "$4")
RES="$(dirname "$0")/../../res"
WESTON_PID=""
finish() {
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- editor output:" >&2
    cat "$WORK/app.log" >&2 2>/dev/null || true
    echo "--- compositor log, last lines:" >&2
    tail -n 20 "$WORK/weston.log" >&2 2>/dev/null || true
  fi
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null
  cleanup
}
trap finish EXIT

# Linux input key codes.
KEY_RIGHT=106
KEY_LEFTCTRL=29
KEY_Q=16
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

# Cursor picture $1 of the resources as rows of 'o' for its white pixels and
# '.' for the rest, 17 x 16: where every cursor's picture lies.
cursor_whites() {
  awk 'NR > 1 && NR <= 17 { row = ""; for (i = 1; i <= 17; i++) row = row (substr($0, i, 1) == "o" ? "o" : "."); print row; n++ }
       END { for (; n < 16; n++) print "................." }' "$RES/$1"
}

# The same of the last screenshot's 17 x 16 pixels at (x, y) of the screen.
screen_whites() {
  convert "$WORK/shot.png" -crop "17x16+$1+$2" +repage -depth 8 txt:- | awk -F'[,: ]+' '
    NR > 1 { white[$1, $2] = index($0, "#FFFFFF") > 0 }
    END { for (y = 0; y < 16; y++) { row = ""; for (x = 0; x < 17; x++) row = row (white[x, y] ? "o" : "."); print row } }'
}

# Waits until the cursor of picture $1 shows with its hot spot at the
# pointer's place, client position (100, 100). With a third argument, moves
# the pointer there first, from the screen's corner on every try: a window
# ignores a pointer that entered it before the program had taken the pointer.
expect_cursor() {
  local hotX hotY
  read -r _ hotX hotY <"$RES/$1"
  for _ in $(seq 30); do
    [ -n "${3:-}" ] && printf 'move 1 1\nmove %d %d\n' $((CX + 100)) $((CY + 100)) >"$QUORVEL_E2E_INPUT"
    screenshot "$WORK/shot.png"
    [ "$(screen_whites $((CX + 100 - hotX)) $((CY + 100 - hotY)))" = "$(cursor_whites "$1")" ] && return 0
    sleep 0.1
  done
  fail "no $1 under the pointer $2"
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

# Over the zoom view the pointer is the pen; Shift makes it the bucket under
# the resting pointer, and its release brings the pen back. The zoom view
# shows no white at start-up, so the cursors' white pixels tell them apart.
expect_cursor cursor_pen.txt "over the zoom view" move
echo "down $KEY_LEFTSHIFT" >"$QUORVEL_E2E_INPUT"
expect_cursor cursor_pain.txt "while Shift is held"
echo "up $KEY_LEFTSHIFT" >"$QUORVEL_E2E_INPUT"
expect_cursor cursor_pen.txt "after Shift is released"

# Right arrow moves the window by the edit size, 16: the marker's corner
# follows on the sheet.
echo "key $KEY_RIGHT" >"$QUORVEL_E2E_INPUT"
for _ in $(seq 50); do
  screenshot "$WORK/shot.png"
  [ "$(pixel_at $((272 + 16)) 8)" = "FFFF00" ] && break
  sleep 0.1
done
[ "$(pixel_at $((272 + 16)) 8)" = "FFFF00" ] || fail "the Right key did not move the window marker"
[ "$(pixel_at 272 8)" = "000000" ] || fail "the window marker stayed at the sheet's corner"

# Ctrl+Q, a menu shortcut, ends the editor.
printf 'down %d\nkey %d\nup %d\n' $KEY_LEFTCTRL $KEY_Q $KEY_LEFTCTRL >"$QUORVEL_E2E_INPUT"
wait_exit || fail "the editor ended with status $?"
grep -qi "could not\|failed" "$WORK/app.log" && fail "the editor complained: $(cat "$WORK/app.log")"
echo "e2e wayland: passed"
