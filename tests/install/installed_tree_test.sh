#!/usr/bin/env bash
# `cmake --install` into a scratch DESTDIR: every file where a desktop looks for
# it, the desktop entry and metadata valid, the icons of the right sizes, the
# large ones the window's icon enlarged pixel for pixel.
#   installed_tree_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

BUILD=$(realpath "$1")
SOURCE=$(realpath "$2")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log"
ROOT="$WORK/root/usr"
cd "$ROOT"

desktop=(share/applications/*.desktop)
[ "${#desktop[@]}" -eq 1 ] && [ -f "${desktop[0]}" ] || { fail "one desktop entry"; exit 1; }
app_id=$(basename "${desktop[0]}" .desktop)
echo "application id: $app_id"
[[ "$app_id" =~ ^[a-z][a-z0-9]*(\.[A-Za-z][A-Za-z0-9]*){2,}$ ]] || fail "$app_id is not a reverse-DNS id"

[ -x bin/quorvel ] || fail "bin/quorvel is not an executable"
for file in "share/metainfo/$app_id.metainfo.xml" share/man/man1/quorvel.1.gz \
            share/doc/quorvel/copyright share/doc/quorvel/changelog.gz share/doc/quorvel/guide.md; do
  [ -s "$file" ] || fail "$file is missing"
done

desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate"
entry() { sed -n "s/^$1=//p" "${desktop[0]}"; }
[ "$(entry Exec)" = "quorvel %f" ] || fail "Exec is $(entry Exec)"
[ "$(entry Icon)" = "$app_id" ] || fail "Icon is $(entry Icon)"
# On X11 the window's class is the executable's name, not the application id.
[ "$(entry StartupWMClass)" = quorvel ] || fail "StartupWMClass is $(entry StartupWMClass)"
[ "$(entry GenericName)" = "Dot-art editor" ] || fail "GenericName is $(entry GenericName)"
[ "$(entry Categories)" = "Graphics;2DGraphics;RasterGraphics;" ] || fail "Categories"
[[ "$(entry MimeType)" == image/bmp\;* ]] || fail "MimeType is $(entry MimeType)"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "share/metainfo/$app_id.metainfo.xml" || fail "the metadata does not launch the desktop entry"
grep -q "<screenshot" "share/metainfo/$app_id.metainfo.xml" || fail "the metadata has no screenshot"

# Every kind a file manager may hand over opens: a picture of each, made here.
IFS=';' read -ra mime_types <<<"$(entry MimeType)"
for mime in "${mime_types[@]}"; do
  picture="$WORK/picture.${mime#image/}"
  convert "$SOURCE/tests/e2e/data/picture24.bmp" "$picture"
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$WORK" "$ROOT/bin/quorvel" \
    --screenshot "$WORK/shot.png" "$picture" 2>"$WORK/err.txt" || fail "$mime: $(cat "$WORK/err.txt")"
done

# The manual page names every option that --help lists.
for option in $("$ROOT/bin/quorvel" --help | grep -oE -- '--[a-z]+' | sort -u); do
  zgrep -qF -- "\\-\\-${option#--}" share/man/man1/quorvel.1.gz || fail "the manual page lacks $option"
done

# Every picture the installed guide shows lies beside it.
for picture in $(grep -oE '\]\([a-z0-9-]+\.png\)' share/doc/quorvel/guide.md | tr -d '])('); do
  [ -s "share/doc/quorvel/$picture" ] || fail "the guide's $picture is not installed"
done

icon_colours() { convert "$1" -unique-colors -depth 8 txt:- | grep -oE '#[0-9A-F]{6}' | sort -u; }
colours32=$(icon_colours "$SOURCE/res/icon.bmp")
for size in 16 24 32 48 64 128 256; do
  icon="share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$icon" ] || { fail "$icon is missing"; continue; }
  [ "$(identify -format '%m %w %h' "$icon")" = "PNG $size $size" ] ||
    fail "$icon is $(identify -format '%m %w %h' "$icon")"
  [ "$(icon_colours "$icon")" = "$colours32" ] || fail "$icon is not in the icon's colours"
  if ((size % 32 == 0)); then
    # Whole-number enlargement: every pixel is a block of the 32-pixel icon's.
    convert "$SOURCE/res/icon.bmp" -sample "${size}x${size}" "$WORK/expected.png"
    [ "$(compare -metric AE "$icon" "$WORK/expected.png" null: 2>&1)" = "0" ] ||
      fail "$icon is not the 32-pixel icon enlarged $((size / 32)) times"
  fi
done

echo "installed tree: $failures failed"
[ "$failures" -eq 0 ]
