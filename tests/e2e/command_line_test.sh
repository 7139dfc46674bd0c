#!/usr/bin/env bash
# FILE on the command line under Xvfb: it opens as Open does (title, sheet,
# Save writes back to it); one that cannot be opened shows the error box and
# the editor starts with the empty sheet.
source "$(dirname "$0")/lib.sh"

# The visible window whose title is exactly $1: xdotool's own search ignores case.
window_titled() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id")" = "$1" ] && echo "$id" && return
  done
}

cp "$(dirname "$0")/data/picture24.bmp" "$WORK/picture.bmp"
start_display

# A relative FILE: the save name must still reach it after the start.
start_app picture.bmp
wait_for '[ "$(count_windows "Quorvel - picture.bmp")" -eq 1 ]'
sleep 0.3
[ "$(client_pixel $((272 + 6)) $((8 + 0)))" = "FF0000" ] || fail "the sheet does not show FILE's top row"
[ "$(client_pixel $((272 + 2)) $((8 + 3)))" = "FFFFFF" ] || fail "the sheet does not show FILE's white pixel"
cp "$WORK/picture.bmp" "$WORK/before.bmp"
: >"$WORK/picture.bmp"
main_key F2
wait_for 'cmp -s "$WORK/picture.bmp" "$WORK/before.bmp"'
main_key ctrl+q
wait_exit || fail "the editor ended with status $?"

# The error box over the window; Enter closes it.
start_app "$WORK/missing.bmp"
wait_for '[ -n "$(window_titled quorvel)" ]'
xdotool windowfocus --sync "$(window_titled quorvel)" 2>/dev/null || true
xdotool key Return
wait_for '[ "$(count_windows "[Qq]uorvel")" -eq 1 ]'
find_main_window
[ "$(xdotool getwindowname "$WIN")" = "Quorvel" ] || fail "the title is not Quorvel after a failed FILE"
[ "$(client_pixel $((272 + 6)) $((8 + 0)))" = "000000" ] || fail "the sheet is not empty after a failed FILE"
main_key ctrl+q
wait_exit || fail "the editor ended with status $?"
echo "e2e command line: passed"
