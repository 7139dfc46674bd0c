#!/usr/bin/env bash
# The tile preview on a real X server: Ctrl+T opens its window beside the
# editor, a pen dot shows in every copy of the block at once, and the keyboard
# stays with the editor, so that Ctrl+T closes the window again.
source "$(dirname "$0")/lib.sh"

start_display
start_app
main_key ctrl+t
wait_for '[ "$(count_windows "Tile preview")" -eq 1 ]'
PREVIEW=$(xdotool search --onlyvisible --name '^Tile preview$' | head -n1)
read -r PX PY PW PH < <(window_geometry "$PREVIEW")
[ "$PW $PH" = "384 384" ] || fail "the tile preview is $PW x $PH, not 384 x 384"

# The screen's colour at (x, y) of the preview's window.
preview_pixel() {
  import -window root -crop "1x1+$((PX + $1))+$((PY + $2))" -depth 8 txt:- | txt_colour
}

# Zoom cell (3, 5) is block pixel (3, 5): at edit size 16 an 8 x 8 square in
# each of the nine copies, 128 apart.
click_client $((8 + 8 * 3 + 4)) $((8 + 8 * 5 + 4))
for dy in 0 128 256; do
  for dx in 0 128 256; do
    wait_for '[ "$(preview_pixel $((dx + 3 * 8 + 4)) $((dy + 5 * 8 + 4)))" = FFFFFF ]'
    [ "$(preview_pixel $((dx + 2 * 8 + 4)) $((dy + 5 * 8 + 4)))" = 000000 ] ||
      fail "the copy at $dx,$dy shows more than the dot"
  done
done

# No focus given to the editor in between: it never lost the keyboard.
xdotool key ctrl+t
wait_for '[ "$(count_windows "Tile preview")" -eq 0 ]'
main_key ctrl+q
wait_exit
echo "tile preview: passed"
