#!/usr/bin/env bash
# The Wayland clipboard both ways, natively on a headless compositor, with
# another client on the other side (wl-clipboard): Copy(all) offers the sheet
# as PNG to it, and a PNG it offers is pasted reduced to the palette.
# Arguments: as wayland_test.sh.
source "$(dirname "$0")/wayland_lib.sh"

command -v wl-copy >/dev/null && command -v wl-paste >/dev/null ||
  fail "wl-copy and wl-paste (Debian's wl-clipboard) are needed"

# wl-copy and wl-paste take the keyboard focus for a moment, as the compositor
# hands the clipboard only to the window that has it; the editor gets it back
# once theirs is gone. Keys sent meanwhile are lost, so every step is tried
# again until it shows, and each does no harm when it lands twice.

# Ctrl+C, then the other client asks for the clipboard as PNG.
copy_and_read() {
  ctrl_key $KEY_C
  timeout 10 wl-paste --no-newline --type image/png >"$WORK/copied.png" 2>/dev/null &&
    [ -s "$WORK/copied.png" ]
}

start_compositor
start_app_on_compositor

# A white pixel drawn with the pen at sheet (2, 3); the zoom view's cell of it
# is 8 x 8 at (8, 8).
until_shown 'send_input "click $((CX + 8 + 2 * 8 + 4)) $((CY + 8 + 3 * 8 + 4))"' \
  '[ "$(pixel_at $((272 + 2)) $((8 + 3)))" = FFFFFF ]'

# Copy(all) puts the sheet on the clipboard: the other client reads it.
deadline=$((SECONDS + 20))
until copy_and_read; do
  ((SECONDS < deadline)) || fail "the other client got no PNG from the editor's clipboard"
  sleep 0.2
done
[ "$(identify -format '%wx%h' "$WORK/copied.png")" = "320x320" ] || fail "the copied picture is not the sheet's size"
[ "$(file_pixel "$WORK/copied.png" 2 3)" = "FFFFFF" ] || fail "the copied picture lacks the drawn pixel"
[ "$(file_pixel "$WORK/copied.png" 3 3)" = "000000" ] || fail "the copied picture is not the sheet"

# The other client offers red with one almost-red pixel, which is no palette
# colour and lands black; it keeps offering it until it is ended.
convert -size 20x10 xc:'#FF0000' -fill '#FE0000' -draw 'point 5,5' "PNG24:$WORK/paste.png"
wl-copy --foreground --type image/png <"$WORK/paste.png" 2>"$WORK/wl-copy.log" &
COPIER=$!
HELPER_PIDS+=($COPIER)
until_shown 'ctrl_key $KEY_V' '[ "$(pixel_at $((272 + 6)) $((8 + 0)))" = FF0000 ]'
[ "$(pixel_at $((272 + 19)) $((8 + 9)))" = "FF0000" ] || fail "the pasted picture is incomplete"
[ "$(pixel_at $((272 + 5)) $((8 + 5)))" = "000000" ] || fail "a colour outside the palette was not reduced to black"
[ "$(pixel_at $((272 + 20)) $((8 + 0)))" = "000000" ] || fail "the paste reached past the picture"

# Once the other client has ended, its offer is gone: Paste finds no picture
# and says nothing. A message box would hold Ctrl+Q back, and the editor would
# not end. The screenshot lets the compositor see the client go before the
# keys come.
kill "$COPIER"
wait "$COPIER" 2>/dev/null || true
screenshot "$WORK/shot.png"
ctrl_key $KEY_V
quit_app
echo "e2e wayland clipboard: passed"
