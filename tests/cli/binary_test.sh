#!/usr/bin/env bash
# The real program's answers to its command line: exit status, standard output
# and standard error, run without a display or on Qt's offscreen platform.
set -euo pipefail

QUORVEL=$(realpath "$1")
DATA=$(realpath "$(dirname "$0")/../e2e/data")
LEFT_JOURNAL=$(realpath "$(dirname "$0")/left_journal.py")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
failures=0

# run_case NAME STATUS OUT_REGEX ERR_REGEX ARGS...: an empty regex demands empty output.
run_case() {
  local name=$1 status=$2 out_re=$3 err_re=$4
  shift 4
  local got=0
  local platform=(QT_QPA_PLATFORM="${PLATFORM:-offscreen}")
  [ "${PLATFORM:-}" = unset ] && platform=(-u QT_QPA_PLATFORM)
  env -u DISPLAY -u WAYLAND_DISPLAY "${platform[@]}" XDG_RUNTIME_DIR="$WORK" \
    XDG_STATE_HOME="$WORK/state" "$QUORVEL" "$@" >out.txt 2>err.txt </dev/null || got=$?
  local problem=""
  [ "$got" -eq "$status" ] || problem="exit status $got, expected $status"
  matches out.txt "$out_re" || problem+=" stdout: $(head -c 300 out.txt)"
  matches err.txt "$err_re" || problem+=" stderr: $(head -c 300 err.txt)"
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

matches() {
  if [ -z "$2" ]; then [ ! -s "$1" ]; else grep -Eq -- "$2" "$1"; fi
}

one_line() {
  [ "$(wc -l <err.txt)" -eq 1 ] || { echo "FAIL $1: not one line on stderr"; failures=$((failures + 1)); }
}

# Help and version need no window system at all: a platform that does not
# exist would end the program if it tried one.
PLATFORM=none run_case help 0 '^Usage: quorvel \[OPTION\]\.\.\. \[FILE\]$' '' --help
PLATFORM=none run_case version 0 '^quorvel [0-9]+\.[0-9]+' '' --version

run_case "unknown option" 2 '' "^quorvel: unknown option '--bogus'" --bogus
one_line "unknown option"
run_case "two files" 2 '' "^quorvel: only one FILE can be opened" a.bmp b.bmp
one_line "two files"
run_case "scale 0" 2 '' "^quorvel: --scale takes a whole number from 1 to 4, not '0'" --scale 0
one_line "scale 0"

run_case "screenshot" 0 '' '' --screenshot shot.png
[ "$(head -c 8 shot.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
  { echo "FAIL screenshot: shot.png is not a PNG"; failures=$((failures + 1)); }
run_case "screenshot into a missing folder" 1 '' '^quorvel: cannot write missing/shot\.png$' \
  --screenshot missing/shot.png

# Without any display a screenshot renders offscreen by itself; the editor
# itself says in one line that it has nothing to show its window on.
PLATFORM=unset run_case "screenshot without a display" 0 '' '' --screenshot bare.png
[ "$(head -c 8 bare.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
  { echo "FAIL screenshot without a display: bare.png is not a PNG"; failures=$((failures + 1)); }
no_display='^quorvel: no display found: set DISPLAY \(X11\) or WAYLAND_DISPLAY \(Wayland\)'
PLATFORM=unset run_case "editor without a display" 1 '' "$no_display"
one_line "editor without a display"
PLATFORM=unset run_case "editor with a FILE without a display" 1 '' "$no_display" picture.bmp
one_line "editor with a FILE without a display"

# FILE opens as Open does; the screenshot shows it on the sheet (client 272, 8).
# The fixture (40 x 30) has a red top row, a green right column, a white (2, 3);
# the sheet takes its size, so the teal background shows just past it.
cp "$DATA/picture24.bmp" picture.bmp
convert picture.bmp picture.png
for kind in bmp png; do
  run_case "screenshot with a $kind FILE" 0 '' '' --screenshot "opened-$kind.png" "picture.$kind"
  for probe in "6 0 FF0000" "39 29 00FF00" "2 3 FFFFFF" "40 30 008080"; do
    read -r x y colour <<<"$probe"
    got=$(convert "opened-$kind.png" -crop "1x1+$((272 + x))+$((8 + y))" -depth 8 txt:- |
          sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p')
    [ "$got" = "$colour" ] || {
      echo "FAIL screenshot with a $kind FILE: sheet ($x, $y) is $got, expected $colour"
      failures=$((failures + 1))
    }
  done
done

echo "not a picture" >notes.bmp
run_case "screenshot with a missing FILE" 1 '' '^quorvel: Cannot read .*/missing\.bmp' \
  --screenshot none1.png missing.bmp
one_line "screenshot with a missing FILE"
run_case "screenshot with a non-picture FILE" 1 '' '^quorvel: Cannot open .*/notes\.bmp: ' \
  --screenshot none2.png notes.bmp
one_line "screenshot with a non-picture FILE"
[ ! -e none1.png ] && [ ! -e none2.png ] ||
  { echo "FAIL a failed open still wrote a screenshot"; failures=$((failures + 1)); }

# --palette PAL replaces the start's palette: its colours in the palette view
# (client 8, 272; a swatch's colour at 12c + 6, 12r + 6), the rest black; one
# that cannot be loaded ends a screenshot run as FILE's failure does.
printf '#ff0000\n#00ff00\n' >two.hex
run_case "screenshot with a palette" 0 '' '' --palette two.hex --screenshot palette.png
for probe in "0 000000" "1 FF0000" "2 00FF00" "9 000000" "15 000000"; do
  read -r index colour <<<"$probe"
  got=$(convert palette.png -crop "1x1+$((8 + 12 * index + 6))+$((272 + 6))" -depth 8 txt:- |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p')
  [ "$got" = "$colour" ] || {
    echo "FAIL screenshot with a palette: swatch $index is $got, expected $colour"
    failures=$((failures + 1))
  }
done
printf 'GIMP Palette\n1 2\n' >bad.gpl
run_case "screenshot with a bad palette" 1 '' '^quorvel: Cannot load the palette of bad\.gpl: line 2 is not a colour' \
  --palette bad.gpl --screenshot none3.png
one_line "screenshot with a bad palette"
[ ! -e none3.png ] || { echo "FAIL a failed palette still wrote a screenshot"; failures=$((failures + 1)); }

# --list-recoverable: one line for each piece of unsaved work left in the
# state folder, newest first; a file there that is no journal is told on
# standard error and left as it is; the status is 0 either way.
run_case "nothing to recover" 0 '' '' --list-recoverable
mkdir -p state/quorvel
python3 "$LEFT_JOURNAL" state/quorvel/0000000000000001.journal \
  "$WORK/sprites.bmp" "Quorvel - sprites.bmp" 2
touch -d '2 hours ago' state/quorvel/0000000000000001.journal
python3 "$LEFT_JOURNAL" state/quorvel/0000000000000002.journal "*.bmp" Quorvel 1
stamp='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}'
run_case "work to recover" 0 "^$stamp	2 steps	sprites\.bmp\$" '' --list-recoverable
[ "$(head -n1 out.txt | cut -f2-)" = "1 step	untitled" ] && [ "$(wc -l <out.txt)" -eq 2 ] ||
  { echo "FAIL work to recover: $(cat out.txt)"; failures=$((failures + 1)); }
head -c 100 /dev/urandom >state/quorvel/0000000000000003.journal
cp state/quorvel/0000000000000003.journal noise.journal
run_case "a journal that is no journal" 0 "^$stamp	1 step	untitled\$" \
  "^quorvel: .*/0000000000000003\.journal: it is not a journal\$" --list-recoverable
cmp -s state/quorvel/0000000000000003.journal noise.journal ||
  { echo "FAIL listing changed a journal"; failures=$((failures + 1)); }

echo "command line: $failures failed"
[ "$failures" -eq 0 ]
