#!/usr/bin/env bash
# The real open dialog and Save under Xvfb: F3, a typed path, Enter; F2 writes
# the 24-bit file back byte for byte.
source "$(dirname "$0")/lib.sh"

cp "$(dirname "$0")/data/picture24.bmp" "$WORK/picture.bmp"
start_display
start_app

main_key F3
wait_for '[ "$(count_windows "Open\\?")" -ge 1 ]'
xdotool key ctrl+a
xdotool type --delay 5 "$WORK/picture.bmp"
xdotool key Return
wait_for '[ "$(count_windows "Quorvel - picture.bmp")" -eq 1 ]'
sleep 0.3
[ "$(client_pixel $((272 + 6)) $((8 + 0)))" = "FF0000" ] || fail "the sheet does not show the opened top row"
[ "$(client_pixel $((272 + 39)) $((8 + 29)))" = "00FF00" ] || fail "the sheet does not show the opened right column"
[ "$(client_pixel $((272 + 2)) $((8 + 3)))" = "FFFFFF" ] || fail "the sheet does not show the opened white pixel"

cp "$WORK/picture.bmp" "$WORK/before.bmp"
: >"$WORK/picture.bmp"
main_key F2
wait_for 'cmp -s "$WORK/picture.bmp" "$WORK/before.bmp"'
[ "$(count_windows "Quorvel - picture.bmp")" -eq 1 ] || fail "Save changed the title"

main_key ctrl+q
wait_exit || fail "the editor ended with status $?"
echo "e2e files: passed"
