#!/usr/bin/env bash
# Protects what a stopped batch leaves: a worker killed mid-run has its seals named as not made;
# a batch whose parent is told to stop (SIGTERM) stops its workers, names the seals it did not
# make and leaves no temporary file; a parent killed outright takes its workers with it.
#   batch_interrupt_test.sh VELMO_CLI DESIGN_WITH_TEXTS
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "batch interrupt test: $*" >&2
  exit 1
}
"$2" template.v61 'Проба'
{
  echo file,Edit1
  for i in $(seq 1 24); do echo "r$i,Строка $i"; done
} >rows.csv
# The run's workers, once it has started them.
workers_of() {
  for _ in $(seq 1 200); do
    children=$(pgrep -P "$1" || true)
    [ -z "$children" ] || { echo "$children"; return; }
    sleep 0.05
  done
}
# Whether a process still runs (a zombie waiting for a reaper does not).
running() {
  state=$(ps -o stat= -p "$1" 2>/dev/null || true)
  [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}
no_temporaries() {
  ! ls -a out | grep -q '\.tmp' || fail "$1 left temporary files: $(ls -a out | grep '\.tmp')"
}

# A worker killed: its seals are named, the others made.
"$cli" merge template.v61 rows.csv -o 'out/{file}.png' --scale 8 --jobs 3 2>err.txt &
run=$!
victim=$(workers_of $run | head -n 1)
[ -n "$victim" ] || fail "the batch started no workers"
kill -KILL "$victim"
status=0
wait $run || status=$?
[ "$status" -eq 2 ] || fail "a batch with a killed worker ended with status $status"
grep -q 'печать не сделана: процесс, который её делал, остановлен сигналом 9' err.txt ||
  fail "the killed worker's seals are not named: $(cat err.txt)"
grep -Eq '^Сделано [0-9]+ .*, не сделано [1-9][0-9]*$' err.txt ||
  fail "no last count: $(cat err.txt)"
no_temporaries "a killed worker"

# The parent told to stop.
rm -rf out
"$cli" merge template.v61 rows.csv -o 'out/{file}.png' --scale 8 --jobs 3 2>err.txt &
run=$!
workers=$(workers_of $run)
[ -n "$workers" ] || fail "the batch started no workers"
kill -TERM $run
status=0
wait $run || status=$?
[ "$status" -eq 2 ] || fail "an interrupted batch ended with status $status"
for worker in $workers; do
  ! running "$worker" || fail "worker $worker runs on after its batch was stopped"
done
grep -q ': работа прервана$' err.txt || fail "the interrupted seals are not named: $(cat err.txt)"
no_temporaries "an interrupted batch"

# The parent killed outright: its workers end too.
rm -rf out
"$cli" merge template.v61 rows.csv -o 'out/{file}.png' --scale 8 --jobs 3 2>/dev/null &
run=$!
workers=$(workers_of $run)
[ -n "$workers" ] || fail "the batch started no workers"
kill -KILL $run
wait $run || true
sleep 0.5
for worker in $workers; do
  ! running "$worker" || fail "worker $worker outlives its killed parent"
done
no_temporaries "a killed batch"
echo "batch interrupt test: passed"
