#!/usr/bin/env bash
# Protects velmo-cli against hostile and careless input: each case is drawn or refused with
# the status and the Russian message it should give, within SECONDS and MEGABYTES (a run over
# the time is killed). The inputs are made here: nesting 70,000 deep, 200,000 members, numbers
# beyond a double, 63 MB values, files over the 64 MB cap, FIFOs and devices, tables of lone
# CRs, of a header alone, of 250,000 rows, a 10 MB cell, output onto a full device.
#   hostile_inputs_test.sh VELMO_CLI TEMPLATE.v61 SECONDS MEGABYTES
set -euo pipefail
cli=$1
template=$2
seconds=$3
megabytes=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

# expect NAME STATUS TEXT COMMAND...: the command ends with STATUS within the limits and its
# standard error holds TEXT (and no line longer than 600 bytes: values are shown as excerpts).
expect() {
  local name=$1 status=$2 text=$3
  shift 3
  local got=0
  timeout -s KILL "$seconds" /usr/bin/time -f '%e %M' -o usage.txt "$@" >out.txt 2>err.txt || got=$?
  local spent peak
  read -r spent peak < <(tail -n 1 usage.txt 2>/dev/null || echo 0 0)
  if [ "$got" -eq 137 ] || [ "$got" -eq 124 ]; then
    echo "FAIL $name: still running after $seconds s" >&2
    failures=$((failures + 1))
  elif [ "$got" -ne "$status" ]; then
    echo "FAIL $name: status $got, not $status: $(head -c 300 err.txt)" >&2
    failures=$((failures + 1))
  elif [ -n "$text" ] && ! grep -qF -- "$text" err.txt; then
    echo "FAIL $name: no «$text» in: $(head -c 300 err.txt)" >&2
    failures=$((failures + 1))
  elif [ "$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' err.txt)" -gt 600 ]; then
    echo "FAIL $name: a message line of more than 600 bytes" >&2
    failures=$((failures + 1))
  elif [ "$peak" -gt $((megabytes * 1024)) ]; then
    echo "FAIL $name: $((peak / 1024)) MB at the peak" >&2
    failures=$((failures + 1))
  else
    echo "ok   $name ($spent s, $((peak / 1024)) MB)"
  fi
}

# The template's JSON (or another's) with one member's value replaced: withMember NAME [JSON].
"$cli" dump "$template" -o design.json
# The value comes on standard input, as it may be longer than an argument can be.
withMember() {
  local line json=${2:-design.json}
  line=$(grep -n "^  \"$1\": " "$json" | cut -d: -f1)
  head -n $((line - 1)) "$json"
  printf '  "%s": ' "$1"
  cat
  echo ','
  tail -n +$((line + 1)) "$json"
}
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }

# JSON.
{ repeat '[' 70000; repeat ']' 70000; } | withMember vertices >deep.json
expect "vertices 70,000 deep" 2 "поле vertices: вершина [[[[" "$cli" build deep.json -o out.v61
{ repeat '[' 70000; repeat ']' 70000; } | withMember Edit2 >deep-text.json
expect "a text 70,000 deep" 2 "поле Edit2: нужен текст в кавычках" "$cli" build deep-text.json -o out.v61
{ echo '{'; seq 1 200000 | sed 's/.*/  "k&": 1,/'; echo '  "k0": 1'; echo '}'; } >keys.json
expect "200,000 members" 2 "строка 2: неизвестное поле k1" "$cli" build keys.json -o out.v61
{ printf '{'; seq 1 4500000 | sed 's/.*/"k&":1,/' | tr -d '\n'; printf '"x":1}'; } >members.json
expect "4.5 million members in 56 MB" 2 "строка 1: неизвестное поле k1" "$cli" build members.json -o out.v61
echo 1e999 | withMember starIndex >huge-number.json
expect "a number beyond a double" 2 "поле starIndex: число 1e999 слишком велико" \
  "$cli" build huge-number.json -o out.v61
echo 99999999999999999999 | withMember starIndex >long-number.json
expect "an integer beyond 64 bits" 2 "поле starIndex: 99999999999999999999 вне пределов 1..17" \
  "$cli" build long-number.json -o out.v61
{ printf '"'; repeat x 63000000; printf '"'; } | withMember Edit1 >long-text.json
expect "a 63 MB text" 2 "поле Edit1: 63000000 знаков" "$cli" build long-text.json -o out.v61
{ cat design.json; repeat ' ' 67108864; } >over-cap.json
expect "JSON over the cap" 2 "файл больше 64 МБ" "$cli" build over-cap.json -o out.v61
mkfifo fifo
expect "a FIFO as JSON" 2 "не обычный файл" "$cli" build fifo -o out.v61
expect "the design as its own JSON" 2 "это тот же файл" "$cli" dump design.json -o design.json
cp "$template" keep.v61
expect "a design dumped over itself" 2 "это тот же файл" "$cli" dump keep.v61 -o keep.v61
cmp -s keep.v61 "$template" || { echo "FAIL dump over itself changed the design" >&2; failures=$((failures + 1)); }
expect "JSON onto a full device" 2 "стандартный вывод: На диске нет места." \
  sh -c "exec '$cli' dump '$template' >/dev/full"

# Tables.
merge=("$cli" merge "$template")
expect "a FIFO as the table" 2 "не обычный файл" "${merge[@]}" fifo -o 'seals/{file}.png'
expect "/dev/zero as the table" 2 "не обычный файл" "${merge[@]}" /dev/zero -o 'seals/{file}.png'
{ echo 'file,Edit1'; repeat ' ' 67108864; } >over-cap.csv
expect "a table over the cap" 2 "файл больше 64 МБ" "${merge[@]}" over-cap.csv -o 'seals/{file}.png'
printf 'file,Edit1\rcr,Только CR\r' >cr.csv
expect "lone CRs" 0 "" "${merge[@]}" cr.csv -o 'seals/{file}.png'
[ -f seals/cr.png ] || { echo "FAIL lone CRs made no seal" >&2; failures=$((failures + 1)); }
printf 'file,Edit1\r\n' >header.csv
expect "a header alone" 2 "только заголовок" "${merge[@]}" header.csv -o 'seals/{file}.png'
{ echo 'file,Edit1'; repeat ',' 250000 | sed 's/,/,\n/g'; } >blank.csv
expect "250,000 blank rows" 2 "только заголовок" "${merge[@]}" blank.csv -o 'seals/{file}.png'
{ echo 'file,Edit1'; seq 1 250000 | sed 's/.*/&,"a\tb"/'; } >tabs.csv
expect "250,000 rows refused" 2 "строка 250001, столбец 2 (Edit1): в ячейке табуляция" \
  "${merge[@]}" tabs.csv -o 'seals/{file}.png'
{ echo 'file,Edit1'; repeat ',' 60000000; echo; } >commas.csv
expect "a row of 60 million cells" 2 "строка 2: 60000001 ячейка, а в заголовке 2 столбца" \
  "${merge[@]}" commas.csv -o 'seals/{file}.png'
{ repeat ',' 60000000; echo; } >commas-header.csv
expect "a header of 60 million columns" 2 "60000001 столбец, а таблица может иметь не больше" \
  "${merge[@]}" commas-header.csv -o 'seals/{file}.png'
{ echo 'file'; repeat a 30000000 | sed 's/a/a\n/g'; } >many-rows.csv
expect "30 million rows" 2 "в таблице больше 250000 строк" "${merge[@]}" many-rows.csv -o 'seals/{file}.png'
{ echo 'file,SpinEdit1'; printf 'a,'; repeat 7 10000000; echo; } >long-cell.csv
expect "a 10 MB cell" 2 "поле SpinEdit1: 7777777777" "${merge[@]}" long-cell.csv -o 'seals/{file}.png'
{ echo 'file,Edit1'; printf '%s,x\n' "$(repeat a 300)"; } >long-name.csv
expect "a name longer than a file name" 2 "длиннее 255 байт" "${merge[@]}" long-name.csv -o 'seals/{file}.png'

# Drawing. A semi-axis whose band points wrap far across the canvas, in every output.
tall=(--set shapeKind=0 --set semiB=503316480 --set UpDown2=50)
expect "a frame band across the canvas" 0 "" "$cli" render "${tall[@]}" -o tall.bmp
expect "a frame band across the canvas as SVG" 0 "" "$cli" render "${tall[@]}" -o tall.svg
expect "a frame band across the canvas at --scale 8" 0 "" \
  "$cli" render "${tall[@]}" --scale 8 -o tall.png
expect "a frame band across the canvas outward at --scale 8" 0 "" \
  "$cli" render "${tall[@]}" --set CheckBox47=1 --scale 8 -o tall-outward.png
expect "a frame band across the canvas printed sharp at 2880 dpi" 0 "" \
  "$cli" print "$template" "${tall[@]}" --set SpinEdit17=2880 --sharp -o tall.pdf
# Outlines to the corners of the range with the widest band: long quadrilaterals that slant.
echo 5 | withMember vertCount >corners-count.json
echo '[[-16383, -16383], [16383, 16383], [16383, -16383], [-16383, 16383], [-16383, -16383]]' |
  withMember vertices corners-count.json >corners.json
expect "an outline to the corners of the range" 0 "" "$cli" build corners.json -o corners.v61
for shape in 1 2; do
  expect "shapeKind $shape to the corners outward at --scale 8" 0 "" "$cli" render corners.v61 \
    --set shapeKind=$shape --set UpDown2=50 --set CheckBox47=1 --scale 8 -o corners-$shape.png
  expect "shapeKind $shape to the corners along the normals as SVG" 0 "" "$cli" render \
    corners.v61 --set shapeKind=$shape --set UpDown2=50 --set CheckBox48=1 -o corners-$shape.svg
done
expect "--set beyond 64 bits" 2 "поле starIndex: 99999999999999999999 вне пределов 1..17" \
  "$cli" render --set starIndex=99999999999999999999 -o star.bmp

if [ "$failures" -ne 0 ]; then
  echo "$failures hostile cases failed" >&2
  exit 1
fi
