#!/usr/bin/env bash
# The product's own benchmark screen, run on the real clock at 960x540 as a guardian runs it from
# the about screen, and the number it stores; as a small machine runs it:
#   LP_NUM_THREADS=2 taskset -c 0,1 bench/benchmark-scene.sh build-release
# BENCH_WINDOW=1 draws in a window (under xvfb-run where there is no display) instead of offscreen.
# For comparison, the engine alone with pictures of the same size (the atlas buttons, 64 units):
#   LP_NUM_THREADS=2 taskset -c 0,1 build-release/engine-bench --size 64 --find60
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
if [ -n "${BENCH_WINDOW:-}" ]; then
  mode=(--windowed)
  unset SDL_VIDEODRIVER
  if [ -z "${DISPLAY:-}" ]; then launch=(xvfb-run -a -s "-screen 0 1280x800x24"); else launch=(); fi
else
  mode=(--headless)
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
  launch=()
fi

# A store past its first runs (the agreement accepted, every screen seen), so the route meets no
# introduction: the intro, its home button, the settings held, the about button, the list
# dragged down to the benchmark button.
printf '%s\n' 'wait 1.5' 'store-set showEULA bool false' 'store-set runCount number 3' 'store-set introCount number 3' 'store-set settingsCount number 3' \
  'store-set aboutCount number 3' 'store-set benchmarkCount number 3' 'store-flush' > "$work/seed.txt"
"$bin" --headless --mute --data-dir "$work/data" --script "$work/seed.txt" 2> "$work/seed.err" \
  || { echo "set-up failed ($(tail -2 "$work/seed.err"))" >&2; exit 1; }
{
  echo 'wait 9'; echo 'tap-name backButton'; echo 'wait 4'
  echo 'down 1 918 498'; echo 'wait 3.3'; echo 'up 1 918 498'; echo 'wait 3'
  echo 'tap-name scenes::About'; echo 'wait 3'
  for _ in 1 2 3 4 5; do echo 'drag 2 480 400 480 250 1'; echo 'wait 0.5'; done
  echo 'tap-name scenes::Benchmark'; echo 'wait 3'
  echo 'tap-text "Start benchmark"'
  # Long enough for the run on a slow machine; the screen stays on its result afterwards.
  echo "wait ${BENCH_SECONDS:-150}"
  echo "dump-store $work/store.json"; echo "dump-tree $work/tree.json"; echo 'quit'
} > "$work/run.txt"
"${launch[@]}" "$bin" "${mode[@]}" --mute --real-clock --screen 960x540 --data-dir "$work/data" \
  --script "$work/run.txt" 2> "$work/run.err" \
  || { echo "the run failed ($(tail -2 "$work/run.err"))" >&2; exit 1; }
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
store = {e["key"]: e["value"] for e in json.load(open(f"{work}/store.json"))}
texts = []
def walk(n):
    if n["visible"]:
        texts.append(n["text"])
        for c in n["children"]: walk(c)
walk(json.load(open(f"{work}/tree.json")))
result = [t for t in texts if t.startswith("Result:")]
if not result:
    sys.exit(f"the run had not ended (stored benchmark {store.get('benchmark')}); raise BENCH_SECONDS")
print(f"benchmark {store['benchmark']:.0f} pictures held at full rate; "
      f"on screen: {result[0]!r}; benchmarkCount {store['benchmarkCount']:.0f}")
PY
