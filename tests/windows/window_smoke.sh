#!/usr/bin/env bash
# The Windows window under wine, as a person uses it: velmo.exe opens its window, F5
# ("Создать!") inks the seal on the seal page, Ctrl+S saves the design under a typed name, and
# "На документ…" shows a PDF's page under the seal (poppler) and saves it stamped (qpdf). Needs
# a display ($DISPLAY) and wine's prefix; screenshots stay in ARTEFACTS.
#   window_smoke.sh VELMO.EXE ARTEFACTS DOCUMENT.pdf
set -euo pipefail
velmo=$1
artefacts=$2
document=$3
rm -rf "$artefacts"
mkdir -p "$artefacts"
cp "$document" "$artefacts/document.pdf"
program=
finish() { [ -z "$program" ] || kill "$program" 2>/dev/null || true; }
trap finish EXIT
fail() { echo "window smoke test: $* (see $artefacts)" >&2; exit 1; }
waitFor() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.3
  done
}
# The first visible window whose name matches, looked for until SECONDS have passed. A search
# can fail on its own while wine makes and drops windows (BadWindow from a window that went away
# under it), so a failed search is only one more try.
windowNamed() { # SECONDS PATTERN
  local deadline=$((SECONDS + $1)) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.3
  done
  return 1
}
# Pixels of the start ink (clearly blue) in a screenshot.
ink() {
  convert "$artefacts/$1.png" -depth 8 txt:- |
    awk 'NR > 1 { c = $2; gsub(/[()]/, "", c); split(c, v, ",");
                  if (v[3] > v[1] + 64 && v[3] > v[2] + 64) n++ } END { print n + 0 }'
}

cd "$artefacts"
wine "$velmo" >"$artefacts/velmo.log" 2>&1 &
program=$!
window=$(windowNamed 60 '^Velmo') ||
  fail "no window named Velmo appeared"
sleep 2
import -window "$window" "$artefacts/started.png"

# "Печать", then F5: the preview shows the seal in ink.
xdotool windowfocus --sync "$window" mousemove --window "$window" 42 85 click 1
sleep 1
xdotool key F5
inked() { import -window "$window" "$artefacts/seal.png" && [ "$(ink seal)" -gt 1000 ]; }
waitFor 60 inked || fail "no ink in the window after F5"

# Ctrl+S: the design under a typed name, ".v61" added.
xdotool key ctrl+s
dialog=$(windowNamed 30 'Сохранение параметров') ||
  fail "Ctrl+S opened no dialog titled \"Сохранение параметров\""
xdotool windowfocus --sync "$dialog"
sleep 1
xdotool type --delay 50 'smoke'
xdotool key Return
waitFor 30 test -s "$artefacts/smoke.v61" || fail "Ctrl+S with the name smoke wrote no smoke.v61"

# "На документ…" (right of "Сохранить" on the seal page): the document chosen by its name opens
# beside the window, and "Сохранить документ" (the right end of its bar) writes it stamped.
xdotool windowfocus --sync "$window" mousemove --window "$window" 565 277 click 1
dialog=$(windowNamed 30 'Документ, на который поставить печать') ||
  fail "\"На документ…\" opened no dialog"
xdotool windowfocus --sync "$dialog"
sleep 1
xdotool type --delay 50 "$(winepath -w "$artefacts/document.pdf")"
xdotool key Return
stamper=$(windowNamed 30 'Печать на документе — document.pdf') ||
  fail "\"На документ…\" opened no window for document.pdf"
sleep 2
import -window "$stamper" "$artefacts/stamper.png"
eval "$(xdotool getwindowgeometry --shell "$stamper")"
xdotool windowfocus --sync "$stamper" mousemove --window "$stamper" $((WIDTH - 50)) 22 click 1
dialog=$(windowNamed 30 'Сохранить документ с печатью') ||
  fail "\"Сохранить документ\" opened no dialog"
xdotool windowfocus --sync "$dialog"
sleep 1
xdotool type --delay 50 'stamped'
xdotool key Return
waitFor 30 test -s "$artefacts/stamped.pdf" || fail "the stamped document stamped.pdf was not written"
sleep 1
pdftoppm -r 50 -png -singlefile "$artefacts/stamped.pdf" "$artefacts/stamped-page" ||
  fail "stamped.pdf does not read as a PDF"
[ "$(ink stamped-page)" -gt 300 ] || fail "stamped.pdf has no seal on its first page"
echo "window smoke test: passed"
