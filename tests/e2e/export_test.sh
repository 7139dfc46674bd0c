#!/usr/bin/env bash
# Export on the real editor under Xvfb: three frames drawn with the pen and
# captured into the strip, three played (Ctrl+3), then Ctrl+E, the export
# dialog worked from the keyboard (the animation, scale 2, black transparent)
# and the save dialog; Pillow reads the GIF written.
source "$(dirname "$0")/lib.sh"

export XDG_STATE_HOME="$WORK/state"
start_display
start_app

# Frame k holds the white dots of cells 0..k: the pen draws one more each time.
cells=("2 3" "10 5" "20 31")
for k in 0 1 2; do
  read -r col row <<<"${cells[$k]}"
  click_client $((8 + 8 * col + 4)) $((8 + 8 * row + 4))
  click_client $((272 + 32 * k + 5)) $((336 + 5))
done
main_key ctrl+3

main_key ctrl+e
wait_for '[ "$(count_windows Export)" -eq 1 ]'
xdotool key alt+a alt+c ctrl+a
xdotool type --delay 5 2
xdotool key alt+b
sleep 0.3
xdotool key Return
wait_for '[ "$(count_windows "Export\\?")" -eq 1 ]'
xdotool key ctrl+a
xdotool type --delay 5 "$WORK/dots.gif"
xdotool key Return
wait_for '[ -s "$WORK/dots.gif" ]'
wait_for '[ "$(count_windows "Export\\?")" -eq 0 ]'
[ "$(count_windows "Quorvel")" -eq 1 ] || fail "the title changed or a message box is open"

/usr/bin/python3 - "$WORK/dots.gif" <<'PY' || fail "the exported animation is not what was drawn"
import sys
from PIL import Image

cells = [(2, 3), (10, 5), (20, 31)]
with Image.open(sys.argv[1]) as gif:
    assert gif.n_frames == 3, gif.n_frames
    for k in range(3):
        gif.seek(k)
        assert gif.info["duration"] == 130 and gif.info["loop"] == 0, gif.info
        frame = gif.convert("RGBA")
        assert frame.size == (64, 64), frame.size
        for y in range(64):
            for x in range(64):
                white = (x // 2, y // 2) in cells[: k + 1]
                got = frame.getpixel((x, y))
                want = (255, 255, 255, 255) if white else None
                assert (got == want) if white else got[3] == 0, (k, x, y, got)
PY

main_key ctrl+q
wait_exit || fail "the editor ended with status $?"
echo "e2e export: passed"
