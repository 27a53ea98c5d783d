#!/usr/bin/env bash
# The software renderer's workers each keep a core of their own, as a small machine runs the
# app (two workers on two cores), and still after the GL context was lost and made anew (the
# "x" key; a driver may start new workers with it). With fewer workers than cores, they stay
# free.
# Read from the running app's threads, as the system sees them.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"

read -r -a cpus <<< "$(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))')"
if [ "${#cpus[@]}" -lt 2 ]; then echo "one core only: nothing to spread"; exit 0; fi
two="${cpus[0]},${cpus[1]}"

# "NAME:TID:CORES" for each renderer worker of process $1, sorted by name.
workers() {
  local t
  for t in /proc/"$1"/task/*; do
    local name; name=$(cat "$t/comm" 2>/dev/null) || continue
    case "$name" in llvmpipe-*) ;; *) continue ;; esac
    local cores; cores=$(taskset -pc "${t##*/}" 2>/dev/null | sed 's/.*: //') || continue
    echo "$name:${t##*/}:$cores"
  done | sort
}
# Waits until process $1 has two workers; prints them as they are half a second later (a
# worker is placed just after the driver starts it).
await_workers() {
  for _ in $(seq 1 200); do
    if [ "$(workers "$1" | grep -c .)" = 2 ]; then sleep 0.5; workers "$1"; return 0; fi
    kill -0 "$1" 2>/dev/null || fail "the app ended before its renderer had two workers"
    sleep 0.1
  done
  fail "no two renderer workers after 20 s (have: $(workers "$1" | tr '\n' ' '))"
}
# "NAME:CORES ..." of the workers.
placed() { sed 's/:[0-9]*:/:/' <<< "$1" | tr '\n' ' ' | sed 's/ $//'; }

# The screenshot marks the moment the context has been made anew.
printf '%s\n' 'wait 2' 'key down x' 'key up x' 'frames 2' "screenshot $work/lost.png" 'wait 20' 'quit' \
  > "$work/loss.txt"
LP_NUM_THREADS=2 taskset -c "$two" "$bin" --headless --mute --real-clock --seed 3 \
  --data-dir "$work/data" --script "$work/loss.txt" 2> "$work/err.txt" &
pid=$!
expect="llvmpipe-0:${cpus[0]} llvmpipe-1:${cpus[1]}"
got=$(placed "$(await_workers "$pid")")
[ "$got" = "$expect" ] || fail "at start the workers are on '$got', not '$expect'"
for _ in $(seq 1 300); do [ -s "$work/lost.png" ] && break; sleep 0.1; done
[ -s "$work/lost.png" ] || fail "no screenshot after the lost context in 30 s"
got=$(placed "$(await_workers "$pid")")
[ "$got" = "$expect" ] || fail "after the context was lost the workers are on '$got', not '$expect'"
kill "$pid"; wait "$pid" 2>/dev/null || true
pid=

# Two workers on three cores: where the kernel puts them.
if [ "${#cpus[@]}" -gt 2 ]; then
  three="$two,${cpus[2]}"
  printf '%s\n' 'wait 4' 'quit' > "$work/free.txt"
  LP_NUM_THREADS=2 taskset -c "$three" "$bin" --headless --mute --real-clock --seed 3 \
    --data-dir "$work/data" --script "$work/free.txt" 2> "$work/err.txt" &
  pid=$!
  # The three cores as taskset writes them.
  given=$(taskset -c "$three" sh -c 'taskset -pc $$' | sed 's/.*: //')
  free=$(await_workers "$pid")
  while IFS=: read -r name _ cores; do
    [ "$cores" = "$given" ] || fail "$name was placed on $cores with a core to spare ($given)"
  done <<< "$free"
  wait "$pid" || fail "the app exited $? ($(tail -3 "$work/err.txt"))"
  pid=
fi
echo "renderer workers spread: $expect, again after a lost context; free with cores to spare"
