#!/usr/bin/env bash
# The compositor's window states on a headless Wayland compositor: full
# screen, maximised, and back from each, asked for with the compositor's own
# key bindings. In every state the editor goes on, shows its whole form,
# takes a pen click, and ends cleanly with Ctrl+Q. Arguments: as wayland_test.sh.
source "$(dirname "$0")/wayland_lib.sh"

# The compositor's bindings: its modifier (Super) with Shift and F or M.
KEY_LEFTMETA=125
KEY_F=33
KEY_M=50
compositor_key() {
  send_input "down $KEY_LEFTMETA" "down $KEY_LEFTSHIFT" "key $1" "up $KEY_LEFTSHIFT" "up $KEY_LEFTMETA"
}

TEAL=008080
# The places of the reference that the pen clicks so far changed: for each,
# its zoom view cell, its sheet pixel and its pixel in the preview.
CHANGED=()

# Waits until a screenshot shows the whole form, the start-up reference pixel
# for pixel but for the labels and the pixels drawn so far, with the screen's
# corner away from the window as screen_state gives it ($2); sets CX, CY.
# The pointer goes to the screen's top-right corner first, off the form.
expect_whole_form() {
  send_input "move 1023 0"
  for _ in $(seq 50); do
    screenshot "$WORK/shot.png"
    if [ "$(screen_state)" = "$2" ]; then
      read -r CX CY < <("$FIND_PICTURE" "$WORK/shot.png" "$REFERENCE" "$LABELS" "${CHANGED[@]}") &&
        return 0
    fi
    kill -0 "$APP_PID" 2>/dev/null || fail "the editor ended $1: $(cat "$WORK/app.log")"
    sleep 0.2
  done
  fail "the whole form is not shown $1"
}

# "fills" when the screen's corner away from the window shows the form's
# colour, "window" when it shows the desktop.
screen_state() {
  if [ "$(convert "$WORK/shot.png" -crop "1x1+1020+764" -depth 8 txt:- | txt_colour)" = $TEAL ]; then
    echo fills
  else
    echo window
  fi
}

# A pen click on the zoom view's cell of sheet pixel ($1, $2), which is
# black; white, the pen's colour, must show in both the cell (away from its
# centre, where the pointer's picture lies) and the sheet.
# The click is repeated until it shows: the first one may come before the
# editor has taken the pointer that the compositor's first move makes.
pen_click() {
  local cellX=$((8 + $1 * 8)) cellY=$((8 + $2 * 8)) sheetX=$((272 + $1)) sheetY=$((8 + $2))
  until_shown 'send_input "click $((CX + cellX + 4)) $((CY + cellY + 4))"' \
    '[ "$(pixel_at $sheetX $sheetY)" = FFFFFF ] && [ "$(pixel_at $((cellX + 1)) $((cellY + 1)))" = FFFFFF ]'
  CHANGED+=("$cellX,$cellY,8,8" "$sheetX,$sheetY,1,1" "$((208 + $1)),$((288 + $2)),1,1")
}

# One state, $4, asked for with key $1, filling the screen or not ($5):
# the whole form, a pen click at sheet pixel ($2, $3), the whole form again.
state() {
  compositor_key "$1"
  expect_whole_form "after the window became $4" "$5"
  pen_click "$2" "$3"
  expect_whole_form "after the pen click when $4" "$5"
}

start_compositor
start_app_on_compositor

state $KEY_F 1 1 "full screen" fills
state $KEY_F 2 2 "no longer full screen" window
state $KEY_M 3 3 maximised fills
state $KEY_M 4 4 "no longer maximised" window

quit_app
echo "e2e wayland window states: passed"
