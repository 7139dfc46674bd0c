#!/usr/bin/env bash
# The real editor under Xvfb: its window, a drawn pixel, New answered No, Quit.
source "$(dirname "$0")/lib.sh"

start_display
start_app

read -r _ _ width height < <(window_geometry "$WIN")
[ "$width" -eq 598 ] || fail "window width $width, expected 598"
[ "$height" -gt 374 ] || fail "window height $height leaves no room for the menu bar"
[ "$(client_pixel 3 3)" = "008080" ] || fail "background is not teal"

# Draw with the left colour (white) in the zoom view's cell (2, 3).
click_client $((8 + 2 * 8 + 4)) $((8 + 3 * 8 + 4))
[ "$(client_pixel $((272 + 2)) $((8 + 3)))" = "FFFFFF" ] || fail "the pen did not draw on the sheet"

# Ctrl+N asks "New?"; No leaves the sheet alone.
main_key ctrl+n
wait_for '[ "$(count_windows Quorvel)" -ge 2 ]'
xdotool key n
wait_for '[ "$(count_windows Quorvel)" -eq 1 ]'
[ "$(client_pixel $((272 + 2)) $((8 + 3)))" = "FFFFFF" ] || fail "New answered No changed the sheet"

main_key ctrl+q
wait_exit || fail "the editor ended with status $?"
echo "e2e smoke: passed"
