#!/usr/bin/env bash
# quorvel --export on the real program, with no display at all: a table of
# invocations with their exit status, standard error and the file written,
# which Pillow reads and compares with pictures cut from the sheet here.
set -euo pipefail

QUORVEL=$(realpath "$1")
CHECK=$(realpath "$(dirname "$0")/check_export.py")
CHECK_INDEXED=$(realpath "$(dirname "$0")/check_indexed.py")
CHECK_DATA=$(realpath "$(dirname "$0")/../support/check_sheet_data.py")
DATA=$(realpath "$(dirname "$0")/data")
PYTHON=/usr/bin/python3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
failures=0

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# A 96 x 64 sheet of five colours at random, black among them, and the same
# as a BMP; a picture of 1024 colours; one smaller than a tile of 32.
"$PYTHON" - <<'PY'
import random
from PIL import Image
colours = [(0, 0, 0), (255, 0, 0), (0, 200, 0), (10, 20, 250), (255, 255, 255)]
random.seed(7)
sheet = Image.new("RGB", (96, 64))
sheet.putdata([random.choice(colours) for _ in range(96 * 64)])
sheet.save("sheet.png")
sheet.save("sheet.bmp")
many = Image.new("RGB", (32, 32))
many.putdata([(i % 256, i // 256, 9) for i in range(1024)])
many.save("many.png")
# The sheet's colours in an order of their own, black first; the same
# without white, whose pixels it then counts.
with open("pal.hex", "w") as out:
    out.write("000000\nffffff\n0a14fa\nff0000\n00c800\n")
with open("pal4.hex", "w") as out:
    out.write("000000\n0a14fa\nff0000\n00c800\n")
white = [i for i, p in enumerate(sheet.getdata()) if p == (255, 255, 255)]
with open("white.txt", "w") as out:
    out.write(f"{len(white)} ({white[0] % 96}, {white[0] // 96})")
# Colours of the editor's own palette, whose first sixteen entries follow.
dots = Image.new("RGB", (8, 8))
dots.putdata([[(0, 0, 0), (255, 0, 0), (0, 0, 255), (255, 255, 255)][i % 4] for i in range(64)])
dots.save("dots.png")
with open("own16.hex", "w") as out:
    out.write("000000 790026 007645 7d9800 004374 71007b 007b7e c5c5c5 "
              "838383 ff0000 00ff00 ffff00 0000ff ff00ff 00ffff ffffff".replace(" ", "\n"))
Image.new("RGB", (20, 20)).save("small.png")
PY
printf 'not a picture' >notes.bmp
printf 'kept' >kept.gif

# expect NAME STATUS ERR_REGEX ARGS...: the exit status and standard error
# (one line, or nothing when the regex is empty).
expect() {
  local name=$1 status=$2 err_re=$3
  shift 3
  local got=0
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none XDG_STATE_HOME="$WORK/state" "$QUORVEL" "$@" >out.txt 2>err.txt </dev/null ||
    got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status ($(head -c 300 err.txt))"
  [ ! -s out.txt ] || fail "$name: wrote to standard output"
  if [ -z "$err_re" ]; then
    [ ! -s err.txt ] || fail "$name: stderr $(head -c 300 err.txt)"
  else
    grep -Eq -- "$err_re" err.txt || fail "$name: stderr $(head -c 300 err.txt)"
    [ "$(wc -l <err.txt)" -eq 1 ] || fail "$name: not one line on stderr"
  fi
}

# written NAME SHEET OUT ZOOM TRANSPARENT KIND [X,Y ...]: Pillow's view of OUT.
written() {
  local name=$1
  shift
  "$PYTHON" "$CHECK" "$@" >check.txt 2>&1 || fail "$name: $2 $(head -c 300 check.txt)"
}

#      name                 status  stderr                                   arguments
expect "sheet to png"            0 '' --export sheet-out.png sheet.bmp
written "sheet to png" sheet.png sheet-out.png 1 0 sheet
expect "sheet to bmp, zoom 3"    0 '' --export sheet-out.bmp --zoom 3 sheet.png
written "sheet to bmp, zoom 3" sheet.png sheet-out.bmp 3 0 sheet
expect "sheet to webp, clear"    0 '' --export sheet-out.webp --zoom=2 --transparent-black sheet.png
written "sheet to webp, clear" sheet.png sheet-out.webp 2 1 sheet
expect "gif animation"           0 '' --export anim.gif --zoom 3 --transparent-black \
  --frames 0,0 32,0 64,32 sheet.bmp
written "gif animation" sheet.png anim.gif 3 1 animation 0,0 32,0 64,32
expect "webp animation"          0 '' --export anim.webp --frames 8,8 --frames 40,16 sheet.png
written "webp animation" sheet.png anim.webp 1 0 animation 8,8 40,16
expect "png strip"               0 '' --export strip.png --zoom 2 --transparent-black \
  --frames 64,32 0,0 sheet.png
written "png strip" sheet.png strip.png 2 1 strip 64,32 0,0
expect "bmp strip"               0 '' --export strip.bmp --frames 0,32 64,0 sheet.png
written "bmp strip" sheet.png strip.bmp 1 0 strip 0,32 64,0
expect "last frame inside"       0 '' --export corner.gif --frames 64,32 sheet.png
written "last frame inside" sheet.png corner.gif 1 0 animation 64,32
expect "gif with times"          0 '' --export timed.gif --frames 0,0 32,0 64,32 0,32 \
  --durations 20,125,1234,10000 sheet.png
written "gif with times" sheet.png timed.gif 1 0 animation:20,125,1234,10000 0,0 32,0 64,32 0,32
expect "webp with times"         0 '' --export timed.webp --zoom 2 --durations=21,999,10000 \
  --frames 0,0 32,0 64,32 sheet.png
written "webp with times" sheet.png timed.webp 2 0 animation:21,999,10000 0,0 32,0 64,32

# Frames all at 128 ms write the very bytes that were written before frames
# had times of their own, whether the times are given or not.
for times in "" "--durations 128,128,128"; do
  # shellcheck disable=SC2086
  expect "gif at 128 ms $times"  0 '' --export even.gif --zoom 3 --transparent-black \
    --frames 0,0 32,0 64,0 $times "$DATA/frames-sheet.png"
  cmp -s even.gif "$DATA/frames-128.gif" || fail "gif at 128 ms $times: other bytes than before"
  # shellcheck disable=SC2086
  expect "webp at 128 ms $times" 0 '' --export even.webp --zoom 2 \
    --frames 0,0 32,0 64,0 $times "$DATA/frames-sheet.png"
  cmp -s even.webp "$DATA/frames-128.webp" || fail "webp at 128 ms $times: other bytes than before"
done

# indexed NAME SHEET OUT ZOOM TRANSPARENT PALETTE EXACT: Pillow's view of OUT
# as indexes into PALETTE.
indexed() {
  local name=$1
  shift
  "$PYTHON" "$CHECK_INDEXED" "$@" >check.txt 2>&1 || fail "$name: $2 $(head -c 300 check.txt)"
}
expect "indexed png"             0 '' --export idx.png --indexed --palette pal.hex --zoom 2 \
  --transparent-black sheet.bmp
indexed "indexed png" sheet.png idx.png 2 1 pal.hex 1
expect "indexed bmp strip"       0 '' --export idx.bmp --indexed --palette=pal.hex \
  --frames 0,0 64,32 sheet.png
"$PYTHON" -c 'from PIL import Image
s = Image.open("sheet.png")
strip = Image.new("RGB", (64, 32))
strip.paste(s.crop((0, 0, 32, 32)), (0, 0))
strip.paste(s.crop((64, 32, 96, 64)), (32, 0))
strip.save("strip-expected.png")'
indexed "indexed bmp strip" strip-expected.png idx.bmp 1 0 pal.hex 1
expect "indexed, own palette"    0 '' --export dots.bmp --indexed dots.png
indexed "indexed, own palette" dots.png dots.bmp 1 0 own16.hex 0
# data NAME DATA PICTURE KIND ZOOM COUNT_OR_TILE TRANSPARENT: the sprite-sheet
# data beside PICTURE, read with Python's own JSON and XML readers (and Tiled,
# where installed).
data() {
  local name=$1
  shift
  "$PYTHON" "$CHECK_DATA" "$@" >check.txt 2>&1 || fail "$name: $1 $(head -c 600 check.txt)"
}

mkdir sub
#      name                 status  stderr  arguments
expect "strip data, zoom 1"      0 '' --export strip1.png --frames 0,0 32,0 64,32 \
  --data strip1.json --tileset strip1.tsx sheet.png
written "strip data, zoom 1" sheet.png strip1.png 1 0 strip 0,0 32,0 64,32
data "strip json, zoom 1" strip1.json strip1.png strip 1 3 0
data "strip tileset, zoom 1" strip1.tsx strip1.png strip 1 3 0
expect "strip data, zoom 4"      0 '' --export strip4.png --zoom 4 --transparent-black \
  --frames 64,32 0,0 --data sub/strip4.json --data-format array --tileset sub/strip4.tsx sheet.png
data "strip json, zoom 4" sub/strip4.json strip4.png strip 4 2 1
data "strip tileset, zoom 4" sub/strip4.tsx strip4.png strip 4 2 1
expect "strip data with times"   0 '' --export timed.png --frames 0,0 32,0 64,32 \
  --durations 20,300,10000 --data timed.json --tileset timed.tsx sheet.png
data "strip json with times" timed.json timed.png strip 1 3 0 20,300,10000
data "strip tileset with times" timed.tsx timed.png strip 1 3 0 20,300,10000
expect "sheet data, tile 16"     0 '' --export sheet16.bmp --zoom 2 --tile 16 \
  --data sheet16.json --data-format=hash --tileset sheet16.tsx sheet.png
data "sheet json, tile 16" sheet16.json sheet16.bmp sheet 2 16 0
data "sheet tileset, tile 16" sheet16.tsx sheet16.bmp sheet 2 16 0
expect "sheet data, tile 8"      0 '' --export sub/sheet8.gif --tile=8 --data sheet8.json sheet.png
data "sheet json, tile 8" sheet8.json sub/sheet8.gif sheet 1 8 0
expect "sheet data, no tile"     0 '' --export sheet-default.png --tileset sheet-default.tsx sheet.png
data "sheet tileset, tile 16 by default" sheet-default.tsx sheet-default.png sheet 1 16 0
expect "a name to escape"        0 '' --export 'odd & "name" <1>.png' \
  --data 'odd & "name".json' --tileset 'odd & "name".tsx' --frames 0,0 sheet.png
data "escaped json" 'odd & "name".json' 'odd & "name" <1>.png' strip 1 1 0
data "escaped tileset" 'odd & "name".tsx' 'odd & "name" <1>.png' strip 1 1 0

# Usage errors (status 2) and failures (status 1) write nothing.
expect "zoom 0"                  2 "^quorvel: --zoom takes a whole number from 1 to 16, not '0'" \
  --export no1.png --zoom 0 sheet.png
expect "zoom 17"                 2 "^quorvel: --zoom takes a whole number from 1 to 16, not '17'" \
  --export no2.png --zoom 17 sheet.png
expect "frame past the right"    2 '^quorvel: the frame at 65,0 is not inside the 96 x 64 sheet' \
  --export no3.gif --frames 0,0 65,0 sheet.png
expect "frame past the bottom"   2 '^quorvel: the frame at 0,33 is not inside' \
  --export no4.gif --frames 0,33 sheet.png
expect "ten frames"              2 '^quorvel: --frames takes at most 9 frames' \
  --export no5.gif --frames 0,0 0,0 0,0 0,0 0,0 0,0 0,0 0,0 0,0 0,0 sheet.png
expect "unknown extension"       2 '^quorvel: Cannot export to no6\.jpg: the name must end in \.png, \.gif, \.webp or \.bmp' \
  --export no6.jpg sheet.png
expect "no extension"            2 '^quorvel: Cannot export to no7: ' --export no7 sheet.png
expect "transparent bmp"         2 '^quorvel: A BMP file cannot hold transparency' \
  --export no8.bmp --transparent-black sheet.png
expect "no FILE"                 2 '^quorvel: --export needs a FILE' --export no9.png
expect "zoom without export"     2 '^quorvel: --zoom goes only with --export' --zoom 2 sheet.png
expect "fewer times than frames" 2 '^quorvel: --durations gives 2 times for 3 frames' \
  --export no16.gif --frames 0,0 32,0 64,0 --durations 128,256 sheet.png
expect "more times than frames"  2 '^quorvel: --durations gives 2 times for 1 frame:' \
  --export no17.webp --frames 0,0 --durations 128,256 sheet.png
expect "time too short"          2 "^quorvel: --durations takes milliseconds from 20 to 10000 separated by commas, such as 128,256, not '128,19'" \
  --export no18.gif --frames 0,0 32,0 --durations 128,19 sheet.png
expect "time too long"           2 "^quorvel: --durations takes .* not '10001,128'" \
  --export no19.gif --frames 0,0 32,0 --durations 10001,128 sheet.png
expect "times without frames"    2 '^quorvel: --durations goes only with --frames' \
  --export no20.gif --durations 128 sheet.png
expect "times without export"    2 '^quorvel: --durations goes only with --export' \
  --durations 128 sheet.png
expect "missing FILE"            1 '^quorvel: Cannot read .*missing\.png' --export no10.png missing.png
expect "FILE not a picture"      1 '^quorvel: Cannot open notes\.bmp: ' --export no11.png notes.bmp
expect "OUT in a missing folder" 1 '^quorvel: Cannot save missing/out\.png: ' \
  --export missing/out.png sheet.png
expect "too many colours for GIF" 2 '^quorvel: A GIF file holds at most 256 colours' \
  --export kept.gif many.png
# An OUT that is FILE by any name would be written over the picture it is
# made from: refused, and the picture stays as it was.
cp sheet.png self.png
ln -s self.png self-link.png
ln self.png self-hard.png
mkdir -p sub
for out in self.png ./self.png sub/../self.png self-link.png self-hard.png "$WORK/self.png"; do
  expect "OUT is FILE as $out" 2 "^quorvel: .* is self\.png itself: the export would write over" \
    --export "$out" --zoom 2 self.png
done
cp sheet.png self.json
expect "data is FILE"            2 "^quorvel: self\.json is self\.json itself" \
  --export self-out.png --data self.json self.json
cmp -s sheet.png self.png || fail "OUT is FILE: the picture changed"
cmp -s sheet.png self.json || fail "data is FILE: the picture changed"
[ ! -e self-out.png ] || fail "data is FILE: the picture was written"
expect "indexed gif"             2 '^quorvel: Indexed colours are written to \.png and \.bmp files only' \
  --export no12.gif --indexed sheet.png
expect "indexed without export"  2 '^quorvel: --indexed goes only with --export' --indexed sheet.png
expect "palette, not indexed"    2 '^quorvel: --palette goes with --indexed when exporting' \
  --export no13.png --palette pal.hex sheet.png
expect "missing palette"         1 "^quorvel: Cannot read .*missing\.hex" \
  --export no14.png --indexed --palette missing.hex sheet.png
expect "colours off the palette" 1 "^quorvel: Cannot export indexed: $(cut -d' ' -f1 white.txt) pixels are in colours the palette does not hold, the first at \($(cut -d'(' -f2 white.txt | tr -d ')')\)" \
  --export no15.png --indexed --palette pal4.hex sheet.png
expect "tile 12"                 2 "^quorvel: --tile takes 8, 16 or 32, not '12'" \
  --export nd12.png --data nd12.json --tile 12 sheet.png
expect "tile not a number"       2 "^quorvel: --tile takes 8, 16 or 32, not 'x'" \
  --export nd13.png --tileset nd13.tsx --tile x sheet.png
expect "data format xml"         2 "^quorvel: --data-format takes array or hash, not 'xml'" \
  --export nd14.png --data nd14.json --data-format xml sheet.png
expect "format without data"     2 '^quorvel: --data-format goes only with --data' \
  --export nd15.png --tileset nd15.tsx --data-format array sheet.png
expect "tile without data"       2 '^quorvel: --tile goes only with --data or --tileset' \
  --export nd16.png --tile 8 sheet.png
expect "tile with frames"        2 '^quorvel: --tile cuts the sheet into tiles and does not go with --frames' \
  --export nd17.png --data nd17.json --tile 8 --frames 0,0 sheet.png
expect "data without export"     2 '^quorvel: --data goes only with --export' --data nd18.json sheet.png
expect "data of an animation"    2 '^quorvel: Sprite-sheet data needs the frames side by side' \
  --export nd19.gif --frames 0,0 32,0 --tileset nd19.tsx sheet.png
expect "data over the picture"   2 '^quorvel: Two of the exported files would be nd20\.png' \
  --export nd20.png --data nd20.png sheet.png
expect "no whole tile"           2 '^quorvel: The 20 x 20 sheet holds no whole tile of 32 x 32' \
  --export nd21.png --tile 32 --data nd21.json small.png
expect "data in a missing folder" 1 '^quorvel: Cannot save missing/nd22\.json: ' \
  --export nd22.png --data missing/nd22.json sheet.png
expect "name that is not UTF-8"  2 '^quorvel: The sprite-sheet data cannot name the picture' \
  --export $'nd23\xff.png' --data nd23.json sheet.png
printf 'kept' >kept.png
expect "tileset in a missing folder" 1 '^quorvel: Cannot save missing/kept\.tsx: ' \
  --export kept.png --tileset missing/kept.tsx sheet.png
[ "$(cat kept.png)" = kept ] || fail "a failed export with data changed the picture that was there"
for n in 12 13 14 15 16 17 18 19 20 21 22 23; do
  ! ls nd$n* >/dev/null 2>&1 || fail "a refused export with data wrote nd$n"
done
for n in $(seq 1 20); do
  ! ls no$n* >/dev/null 2>&1 || fail "a refused export wrote no$n"
done
[ "$(cat kept.gif)" = kept ] || fail "a failed export changed the file that was there"

echo "export command line: $failures failed"
[ "$failures" -eq 0 ]
