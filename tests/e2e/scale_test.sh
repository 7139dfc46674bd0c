#!/usr/bin/env bash
# The real editor under Xvfb on desktops of 100 % to 300 % (Xft.dpi) and with
# --scale: the window is drawn at the nearest whole scale, every image area is
# the 1x picture enlarged pixel for pixel, and a press between device pixels
# lands on the layout pixel that holds it.
source "$(dirname "$0")/lib.sh"

start_display 2000x1300x24

# Blanks the labels in PNG $1 at scale $2: text is drawn by the font at each
# scale, not enlarged.
blank_labels() {
  convert "$1" -fill black -draw "rectangle $((208 * $2)),$((328 * $2)) $((272 * $2 - 1)),$((374 * $2 - 1))" "$1"
}

# Runs the editor at desktop resolution $1 with the arguments after $2, and
# expects the whole scale $2: the size of its client area, a pen press on the
# last device pixel of the last layout pixel of zoom cell (10, 12), and the
# screen's client area saved as $WORK/shown.png.
run_case() {
  local dpi=$1 scale=$2
  shift 2
  echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  local case="at $dpi dpi ${*:-}${QT_SCALE_FACTOR:+ QT_SCALE_FACTOR=$QT_SCALE_FACTOR}"

  (cd "$WORK" && "$QUORVEL" "$@" --screenshot "$WORK/grab.png") 2>/dev/null ||
    fail "$case: no screenshot"
  [ "$(identify -format '%wx%h' "$WORK/grab.png")" = "$((598 * scale))x$((374 * scale))" ] ||
    fail "$case: the client area is $(identify -format '%wx%h' "$WORK/grab.png"), expected ${scale}x"

  CLIENT_SCALE=$scale
  start_app "$@"
  read -r _ _ width _ < <(window_geometry "$WIN")
  [ "$width" -eq $((598 * scale)) ] || fail "$case: the window is $width wide"
  # Logical (95, 111) is the last layout pixel of zoom cell (10, 12).
  xdotool mousemove --sync $((CX + scale * 95 + scale - 1)) $((CY + scale * 111 + scale - 1)) click 1
  sleep 0.3
  [ "$(client_pixel $((scale * (272 + 10))) $((scale * (8 + 12))))" = "FFFFFF" ] ||
    fail "$case: the press did not draw sheet pixel (10, 12)"
  [ "$(client_pixel $((scale * (272 + 11))) $((scale * (8 + 13))))" = "000000" ] ||
    fail "$case: the press drew sheet pixel (11, 13)"
  import -window root -crop "$((598 * scale))x$((374 * scale))+$CX+$CY" +repage "$WORK/shown.png"
  blank_labels "$WORK/shown.png" "$scale"
  main_key ctrl+q
  wait_exit || fail "$case: the editor ended with status $?"

  if [ "$scale" -eq 1 ] && [ ! -e "$WORK/one.png" ]; then
    cp "$WORK/shown.png" "$WORK/one.png"
    return
  fi
  convert "$WORK/one.png" -filter point -resize "$((scale * 100))%" "$WORK/expected.png"
  local differing
  differing=$(compare -metric AE "$WORK/shown.png" "$WORK/expected.png" null: 2>&1) || true
  [ "$differing" = "0" ] ||
    fail "$case: $differing device pixels differ from the 1x picture enlarged ${scale} times"
}

unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
run_case 96 1
run_case 120 1
run_case 144 2
run_case 192 2
run_case 288 3
run_case 96 2 --scale 2
run_case 288 1 --scale 1
QT_SCALE_FACTOR=1.5 run_case 96 2
echo "e2e scale: passed"
