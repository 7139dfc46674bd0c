#!/usr/bin/env bash
# The real editor on a headless Wayland compositor, natively (no X server):
# its window maps, its image areas equal the start-up reference, and a key
# press reaches it. Arguments: the quorvel binary, the compositor module that
# feeds the input (weston_input.c), the find_picture helper and the reference picture.
source "$(dirname "$0")/wayland_lib.sh"

RES="$(dirname "$0")/../../res"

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
    [ -n "${3:-}" ] && send_input "move 1 1" "move $((CX + 100)) $((CY + 100))"
    screenshot "$WORK/shot.png"
    [ "$(screen_whites $((CX + 100 - hotX)) $((CY + 100 - hotY)))" = "$(cursor_whites "$1")" ] && return 0
    sleep 0.1
  done
  fail "no $1 under the pointer $2"
}

start_compositor
start_app_on_compositor

# Over the zoom view the pointer is the pen; Shift makes it the bucket under
# the resting pointer, and its release brings the pen back. The zoom view
# shows no white at start-up, so the cursors' white pixels tell them apart.
expect_cursor cursor_pen.txt "over the zoom view" move
send_input "down $KEY_LEFTSHIFT"
expect_cursor cursor_pain.txt "while Shift is held"
send_input "up $KEY_LEFTSHIFT"
expect_cursor cursor_pen.txt "after Shift is released"

# Right arrow moves the window by the edit size, 16: the marker's corner
# follows on the sheet.
send_input "key $KEY_RIGHT"
for _ in $(seq 50); do
  screenshot "$WORK/shot.png"
  [ "$(pixel_at $((272 + 16)) 8)" = "FFFF00" ] && break
  sleep 0.1
done
[ "$(pixel_at $((272 + 16)) 8)" = "FFFF00" ] || fail "the Right key did not move the window marker"
[ "$(pixel_at 272 8)" = "000000" ] || fail "the window marker stayed at the sheet's corner"

# Ctrl+Q, a menu shortcut, ends the editor.
quit_app
echo "e2e wayland: passed"
