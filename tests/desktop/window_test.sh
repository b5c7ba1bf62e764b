#!/usr/bin/env bash
# Protects what a person sees of the real window on a real X server: started with a design
# file, the 632 x 453 window opens on the settings page with the design's texts in their edit
# boxes; a click on "Печать" shows the seal page, and a click on "Создать!" inks the preview.
# Started without a design, the keyboard is in the first ring line: typed text lands there,
# Ctrl+S saves under a typed name with ".v61" appended, Ctrl+Z takes the typing back, and
# Ctrl+Q after that change asks before closing.
# It runs its own virtual X server, so it needs no display. When a check fails, the
# screenshots and the program's output stay in ARTEFACTS.
#   window_test.sh VELMO DESIGN_TOOL ARTEFACTS
set -euo pipefail
velmo=$1
designTool=$2
artefacts=$3
rm -rf "$artefacts"
mkdir -p "$artefacts"
work=$(mktemp -d)
xvfb=
program=

finish() {
  local status=$?
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
  if [ "$status" -eq 0 ]; then
    rm -rf "$artefacts"
  else
    echo "window test: screenshots and logs kept in $artefacts" >&2
  fi
}
trap finish EXIT

fail() {
  echo "window test: $*" >&2
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
waitFor() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# A server on a display number of its own choosing, so that tests running side by side
# cannot pick the same one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$artefacts/xvfb.log" &
xvfb=$!
waitFor 20 test -s "$work/display" || fail "the virtual X server did not start"
export DISPLAY=:$(cat "$work/display")

# The design: a long text in the first ring line, none in the second, one letter in the third.
firstText='ОБЩЕСТВО «ВЕЛМО»'
thirdText='Ж'
"$designTool" "$work/test.v61" "$firstText" '' "$thirdText"

cd "$work"
QT_QPA_PLATFORM=xcb "$velmo" "$work/test.v61" >"$artefacts/velmo.log" 2>&1 &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Velmo [0-9.]+$' | head -n 1) ||
  fail "no window named Velmo appeared"

shot() {
  import -window "$window" "$artefacts/$1.png"
}

# Counts the pixels of a region (WxH+X+Y) of a screenshot by colour: "dark" (grey below
# half), "white", or "ink" (clearly blue, the start ink). Prints the count and the width
# from the leftmost to the rightmost counted pixel.
pixels() {
  convert "$artefacts/$1.png" -crop "$2" +repage -depth 8 txt:- | awk -v kind="$3" '
    NR > 1 {
      split($1, at, ",")
      colour = $2
      gsub(/[()]/, "", colour)
      split(colour, c, ",")
      if (kind == "dark") hit = c[1] + c[2] + c[3] < 384
      else if (kind == "white") hit = c[1] == 255 && c[2] == 255 && c[3] == 255
      else hit = c[3] > c[1] + 64 && c[3] > c[2] + 64
      if (hit) {
        n++
        x = at[1] + 0
        if (n == 1 || x < left) left = x
        if (n == 1 || x > right) right = x
      }
    }
    END { print n + 0, (n ? right - left + 1 : 0) }'
}
count() { pixels "$@" | cut -d' ' -f1; }
inkWidth() { pixels "$1" "$2" dark | cut -d' ' -f2; }

# The inside of the first three ring-line edit boxes, the outline mock-up, the preview.
edit1=154x14+89+75
edit2=154x14+89+96
edit3=154x14+89+117
mockUp=154x154+86+290
preview=200x200+300+58

# The settings page, once the design is restored: the second box is emptied.
restored() { shot settings && [ "$(count settings "$edit2" dark)" -eq 0 ]; }
waitFor 20 restored || fail "the second ring line's box still shows text (settings.png)"
read -r width height < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
  END { print w, h }')
[ "$width x $height" = "632 x 453" ] || fail "the window is $width x $height, not 632 x 453"
[ "$(count settings "$mockUp" white)" -gt 15000 ] && [ "$(count settings "$mockUp" dark)" -gt 200 ] ||
  fail "the settings page shows no outline mock-up with its circle (settings.png)"
long=$(inkWidth settings "$edit1")
short=$(inkWidth settings "$edit3")
[ "$long" -gt 100 ] && [ "$short" -gt 3 ] && [ "$short" -lt 20 ] ||
  fail "the ring-line boxes do not show a long and a one-letter text ($long, $short pixels wide)"

# The texts in the boxes are the design's, character for character: selected and copied
# from the box, as a person would.
clipboardHolds() { [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
boxHolds() {
  xdotool mousemove --window "$window" 160 "$1" click 1 key ctrl+a ctrl+c
  waitFor 5 clipboardHolds "$2"
}
boxHolds 82 "$firstText" || fail "the first ring line's box does not hold '$firstText'"
boxHolds 124 "$thirdText" || fail "the third ring line's box does not hold '$thirdText'"

# "Печать": the seal page with its empty white preview, and the mock-up gone.
xdotool mousemove --window "$window" 42 85 click 1
sealPage() { shot seal-page && [ "$(count seal-page "$preview" white)" -eq 40000 ]; }
waitFor 20 sealPage || fail "no blank preview after the click on \"Печать\" (seal-page.png)"
# The lower part of the mock-up's place is bare window there.
[ "$(count seal-page 130x120+86+320 white)" -eq 0 ] || fail "the mock-up still shows on the seal page"

# "Создать!": the preview shows the seal in ink.
xdotool mousemove --window "$window" 348 277 click 1
inked() { shot seal && [ "$(count seal "$preview" ink)" -gt 1000 ]; }
waitFor 60 inked || fail "the preview shows no ink after \"Создать!\" (seal.png)"
kill "$program"
wait "$program" 2>/dev/null || true
program=

# A fresh start without a design, used from the keyboard alone.
QT_QPA_PLATFORM=xcb "$velmo" >"$artefacts/velmo-keyboard.log" 2>&1 &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Velmo [0-9.]+$' | head -n 1) ||
  fail "no window named Velmo appeared on the second start"
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type --delay 50 'Q'
# A pause ends the typing step.
sleep 1.5
shot typed
xdotool key ctrl+s
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name 'Сохранение параметров' | head -n 1) ||
  fail "Ctrl+S opened no dialog titled \"Сохранение параметров\""
xdotool windowfocus --sync "$dialog"
sleep 0.5
import -window "$dialog" "$artefacts/save-dialog.png"
xdotool type --delay 50 'NAME'
xdotool key Return
waitFor 20 test -s "$work/NAME.v61" || fail "Ctrl+S with the name NAME wrote no NAME.v61"
[ ! -e "$work/NAME" ] || fail "the design was saved as NAME, without its extension"
grep -q 'Q' "$work/NAME.v61" || fail "NAME.v61 does not hold the typed text"
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key ctrl+z
sleep 0.5
boxHolds 82 '*  Строка 1  *' || fail "Ctrl+Z did not take back the typing in the first ring line"
xdotool key ctrl+q
question() {
  xdotool search --onlyvisible --name 'Velmo [0-9.]+$' | grep -vx "$window" | head -n 1
}
waitFor 20 test -n "$(question)" || fail "Ctrl+Q after a change closed without asking"
asked=$(question)
import -window "$asked" "$artefacts/close-question.png"
xdotool windowfocus --sync "$asked"
xdotool key Escape
sleep 0.5
kill -0 "$program" 2>/dev/null || fail "\"Отмена\" on the close question did not keep the program"
echo "window test: passed"
