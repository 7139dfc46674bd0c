#!/usr/bin/env bash
# The real X clipboard: Copy(all) offers the sheet as PNG to other programs;
# a PNG put on the clipboard by another program is pasted reduced to the palette.
source "$(dirname "$0")/lib.sh"

start_display
start_app

# A white pixel drawn with the pen at sheet (2, 3), then Copy(all).
click_client $((8 + 2 * 8 + 4)) $((8 + 3 * 8 + 4))
main_key ctrl+c
sleep 0.3
xclip -selection clipboard -t image/png -o >"$WORK/copied.png" || fail "no PNG on the clipboard"
[ "$(identify -format '%wx%h' "$WORK/copied.png")" = "320x320" ] || fail "the copied picture is not the sheet's size"
[ "$(file_pixel "$WORK/copied.png" 2 3)" = "FFFFFF" ] || fail "the copied picture lacks the drawn pixel"
[ "$(file_pixel "$WORK/copied.png" 3 3)" = "000000" ] || fail "the copied picture is not the sheet"

# Red with one almost-red pixel, which is no palette colour and lands black.
convert -size 20x10 xc:'#FF0000' -fill '#FE0000' -draw 'point 5,5' "PNG24:$WORK/paste.png"
xclip -selection clipboard -t image/png -i "$WORK/paste.png" 2>/dev/null
sleep 0.3
main_key ctrl+v
sleep 0.5
[ "$(client_pixel $((272 + 6)) $((8 + 0)))" = "FF0000" ] || fail "the pasted picture did not land at the origin"
[ "$(client_pixel $((272 + 19)) $((8 + 9)))" = "FF0000" ] || fail "the pasted picture is incomplete"
[ "$(client_pixel $((272 + 5)) $((8 + 5)))" = "000000" ] || fail "a colour outside the palette was not reduced to black"
[ "$(client_pixel $((272 + 20)) $((8 + 0)))" = "000000" ] || fail "the paste reached past the picture"

main_key ctrl+q
wait_exit || fail "the editor ended with status $?"
echo "e2e clipboard: passed"
