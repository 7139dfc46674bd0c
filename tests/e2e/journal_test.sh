#!/usr/bin/env bash
# Unsaved work survives the editor's end: after Ctrl+Q, brought back with
# Ctrl+Z or --recover, after kill -9 in the middle of a drag, an opened 640x480 picture with its size and title, two
# editors killed at once; and a state folder that cannot be written.
# Each case has a state folder of its own.
source "$(dirname "$0")/lib.sh"

# Screen pixel of the sheet view (client 272, 8) at sheet position (x, y).
sheet_pixel() { client_pixel $((272 + $1)) $((8 + $2)); }
# Client position of the middle of zoom cell (x, y).
cell() { echo $((8 + $1 * 8 + 4)) $((8 + $2 * 8 + 4)); }
draw_cell() {
  # shellcheck disable=SC2046
  click_client $(cell "$1" "$2")
}
expect_pixel() {
  [ "$(sheet_pixel "$1" "$2")" = "$3" ] || fail "$4: sheet ($1, $2) is $(sheet_pixel "$1" "$2"), expected $3"
}
undo() {
  main_key ctrl+z
  sleep 0.5
}
quit() {
  main_key ctrl+q
  wait_exit || fail "the editor ended with status $?"
}
kill_app() {
  kill -9 "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}
# The start-up screen as always: a black sheet and the plain title.
expect_fresh_start() {
  [ "$(count_windows Quorvel)" -eq 1 ] || fail "$1: the title is not Quorvel"
  expect_pixel 2 3 000000 "$1"
  expect_pixel 5 3 000000 "$1"
  grep -q '^quorvel:' "$WORK/app.log" && fail "$1: the editor said: $(cat "$WORK/app.log")"
  return 0
}

start_display 1600x900x24

# Draw two steps, Ctrl+Q, start again: Ctrl+Z gives them back one by one.
export XDG_STATE_HOME="$WORK/quit"
start_app
draw_cell 2 3
draw_cell 5 3
quit
start_app
expect_fresh_start "after Ctrl+Q"
undo
expect_pixel 2 3 FFFFFF "first Ctrl+Z after Ctrl+Q"
expect_pixel 5 3 FFFFFF "first Ctrl+Z after Ctrl+Q"
undo
expect_pixel 2 3 FFFFFF "second Ctrl+Z after Ctrl+Q"
expect_pixel 5 3 000000 "second Ctrl+Z after Ctrl+Q"
quit

# --recover opens the newest work left as the document at once; Ctrl+Z then
# goes back to the start's empty sheet.
export XDG_STATE_HOME="$WORK/recover"
start_app
draw_cell 6 6
quit
start_app --recover
wait_for '[ "$(sheet_pixel 6 6)" = FFFFFF ]'
undo
expect_pixel 6 6 000000 "Ctrl+Z after --recover"
quit

# kill -9 while the pen is held down: the finished steps come back.
export XDG_STATE_HOME="$WORK/kill"
start_app
draw_cell 1 1
read -r x y < <(cell 3 5)
xdotool mousemove --sync $((CX + x)) $((CY + y)) mousedown 1
xdotool mousemove --sync $((CX + x + 8)) $((CY + y))
sleep 1.5
kill_app
xdotool mouseup 1
start_app
expect_fresh_start "after kill -9"
undo
expect_pixel 1 1 FFFFFF "Ctrl+Z after kill -9"
expect_pixel 3 5 000000 "Ctrl+Z after kill -9 (the drag was never finished)"
quit

# kill -9 after frames were captured into the strip: Ctrl+Z's takeover brings
# the strip's frames back with the work.
export XDG_STATE_HOME="$WORK/strip"
start_app
draw_cell 2 3
click_client $((272 + 32 + 16)) $((336 + 16))
draw_cell 4 3
click_client $((272 + 64 + 16)) $((336 + 16))
sleep 1.5
kill_app
start_app
expect_fresh_start "the strip after kill -9"
[ "$(client_pixel $((272 + 32 + 2)) $((336 + 3)))" = 000000 ] || fail "the strip before Ctrl+Z"
undo
[ "$(client_pixel $((272 + 32 + 2)) $((336 + 3)))" = FFFFFF ] || fail "frame 2 after Ctrl+Z"
[ "$(client_pixel $((272 + 32 + 4)) $((336 + 3)))" = 000000 ] || fail "frame 2 after Ctrl+Z"
[ "$(client_pixel $((272 + 64 + 4)) $((336 + 3)))" = FFFFFF ] || fail "frame 3 after Ctrl+Z"
quit

# An opened 640x480 picture with an edit comes back with its size, save name
# and title; a FILE given at the next start opens as a step after it.
export XDG_STATE_HOME="$WORK/picture"
convert -size 640x480 xc:'#FF0000' -type TrueColor BMP3:"$WORK/big.bmp"
convert -size 32x32 xc:'#00FF00' -type TrueColor BMP3:"$WORK/other.bmp"
start_app "$WORK/big.bmp"
wait_for '[ "$(count_windows "Quorvel - big.bmp")" -eq 1 ]'
draw_cell 2 3
sleep 1.5
kill_app
start_app "$WORK/other.bmp"
wait_for '[ "$(count_windows "Quorvel - other.bmp")" -eq 1 ]'
undo
wait_for '[ "$(count_windows Quorvel)" -eq 1 ]'
undo
wait_for '[ "$(count_windows "Quorvel - big.bmp")" -eq 1 ]'
expect_pixel 2 3 FFFFFF "the picture brought back"
expect_pixel 300 300 FF0000 "the picture brought back"
main_key F2
wait_for '[ "$(identify -format "%w %h" "$WORK/big.bmp" 2>/dev/null)" = "640 480" ] &&
  [ "$(file_pixel "$WORK/big.bmp" 2 3)" = FFFFFF ]'
[ "$(file_pixel "$WORK/big.bmp" 639 479)" = FF0000 ] || fail "Save of the picture brought back"
quit

# Two editors at once, both killed: each of the next two editors, started at
# once, takes one of them.
export XDG_STATE_HOME="$WORK/two"
# Places the window of the editor just started at $1 and sets WIN, CX, CY.
place_window() {
  WIN=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Quorvel' | head -n1)
  xdotool windowmove --sync "$WIN" "$1" 100
  sleep 0.3
  read -r WX WY WW WH < <(window_geometry "$WIN")
  CX=$WX
  CY=$((WY + WH - 374))
}
start_app
place_window 0
draw_cell 2 3
first=$APP_PID
APP_PID=""
start_app
wait_for '[ "$(count_windows Quorvel)" -eq 2 ]'
place_window 800
draw_cell 5 3
sleep 1.5
kill -9 "$first" "$APP_PID"
wait "$first" "$APP_PID" 2>/dev/null || true
APP_PID=""
start_app
place_window 0
first=$APP_PID
first_win=$WIN
APP_PID=""
start_app
wait_for '[ "$(count_windows Quorvel)" -eq 2 ]'
place_window 800
undo
second=$(sheet_pixel 2 3)$(sheet_pixel 5 3)
WIN=$first_win
read -r WX WY WW WH < <(window_geometry "$WIN")
CX=$WX
CY=$((WY + WH - 374))
undo
one=$(sheet_pixel 2 3)$(sheet_pixel 5 3)
case "$one $second" in
  "FFFFFF000000 000000FFFFFF" | "000000FFFFFF FFFFFF000000") ;;
  *) fail "two editors brought back $one and $second, expected one drawing each" ;;
esac
kill "$first" "$APP_PID"
wait "$first" "$APP_PID" 2>/dev/null || true
APP_PID=""

# A state folder that cannot be written: one line on standard error and one
# message box, and the editor draws and saves as ever; Quit asks while work
# is unsaved (Escape keeps the editor open). Run as an ordinary user: root
# writes anyway.
export XDG_STATE_HOME="$WORK/readonly"
mkdir -p "$XDG_STATE_HOME"
chmod 0555 "$XDG_STATE_HOME"
chmod 0755 "$WORK"
mkdir -p "$WORK/user"
cp "$(dirname "$0")/data/picture24.bmp" "$WORK/user/picture.bmp"
chmod -R a+rwX "$WORK/user"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  cp "$QUORVEL" "$WORK/quorvel"
  chmod 0755 "$WORK/quorvel"
  QUORVEL="$WORK/quorvel"
  run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups
    env HOME="$WORK/user" XDG_RUNTIME_DIR="$WORK/user")
fi
(cd "$WORK/user" && exec "${run_as[@]}" "$QUORVEL" "$WORK/user/picture.bmp") >"$WORK/app.log" 2>&1 &
APP_PID=$!
wait_for '[ "$(count_windows "Quorvel - picture.bmp")" -ge 1 ]'
# The editor's own box, captioned with its name alone.
dismiss_box() {
  wait_for '[ "$(count_windows Quorvel)" -ge 1 ]'
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Quorvel$' | head -n1)"
  xdotool key "$1"
  wait_for '[ "$(count_windows Quorvel)" -eq 0 ]'
}
dismiss_box Return
find_main_window
draw_cell 2 4
draw_cell 3 4
main_key ctrl+q
dismiss_box Escape
kill -0 "$APP_PID" || fail "Quit with unsaved work and no journal did not ask"
find_main_window
main_key F2
wait_for '[ "$(file_pixel "$WORK/user/picture.bmp" 2 4)" = FFFFFF ]'
[ "$(file_pixel "$WORK/user/picture.bmp" 3 4)" = FFFFFF ] || fail "Save without a journal"
quit
[ "$(grep -c 'unsaved work is not being kept' "$WORK/app.log")" -eq 1 ] ||
  fail "expected one line about the journal, the editor said: $(cat "$WORK/app.log")"
[ -z "$(ls -A "$XDG_STATE_HOME")" ] || fail "something was written to the read-only folder"
echo "e2e journal: passed"
