#!/usr/bin/env bash
# Makes the work of the batch benchmarks in DIR: DIR/template.v61 (a design with two ring
# lines) and DIR/rows.csv, a table of ROWS rows (300 by default) that sets the first ring line
# of each seal. Time the merge itself with any whole-process timer, for example
#   /usr/bin/time -v build/velmo-cli merge DIR/template.v61 DIR/rows.csv -o 'DIR/out/{file}.png'
# and side by side with another build's velmo-cli on the same files.
#   bench/batch_table.sh BUILD_DIR DIR [ROWS]
set -euo pipefail
build=$1
dir=$2
rows=${3:-300}
mkdir -p "$dir"
"$build/tests/desktop/velmo_design_with_texts" "$dir/template.v61" '* ООО «ПРОБА» *' 'ДЛЯ ДОКУМЕНТОВ'
{
  echo file,Edit1
  for i in $(seq 1 "$rows"); do echo "seal$i,* ООО «Заказчик $i» *"; done
} >"$dir/rows.csv"
