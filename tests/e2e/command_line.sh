#!/usr/bin/env bash
# Bad command lines and scripts on the real binary: --help prints the usage and ends well, a
# surface larger than the app draws on is refused before a window opens, and an error quotes
# only the first characters of a huge script line or argument.
set -euo pipefail
bin="$1/plimsy-baby-free"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"

for help in --help -h; do
  code=0; "$bin" "$help" > "$work/help.out" 2> "$work/help.err" || code=$?
  [ "$code" = 0 ] || fail "$help exited $code"
  grep -q '^usage: plimsy-baby-free .*--screen WxH' "$work/help.out" || fail "$help printed no usage: $(head -c 300 "$work/help.out")"
  [ ! -s "$work/help.err" ] || fail "$help complained: $(head -c 300 "$work/help.err")"
done

code=0; "$bin" --headless --screen 16384x16384 --data-dir "$work/d" 2> "$work/big.err" || code=$?
[ "$code" = 2 ] || fail "--screen 16384x16384 exited $code"
grep -q 'is larger than 7680x4320' "$work/big.err" || fail "--screen 16384x16384: $(head -c 300 "$work/big.err")"
[ ! -e "$work/d" ] || fail "--screen 16384x16384 started the app"

# Ten megabytes in one line: an unknown command, an unknown option.
python3 -c 'print("z" * 10_000_000)' > "$work/huge.txt"
code=0; "$bin" --headless --mute --data-dir "$work/s" --script "$work/huge.txt" 2> "$work/huge.err" || code=$?
[ "$code" = 2 ] || fail "a huge unknown command exited $code"
size=$(stat -c %s "$work/huge.err")
[ "$size" -lt 2000 ] || fail "a huge unknown command wrote $size bytes of errors"
grep -q 'line 1: unknown command z\{150,200\}\.\.\. (9999[0-9]* more characters)' "$work/huge.err" \
  || fail "the error does not quote the line's start: $(head -c 400 "$work/huge.err")"
code=0; "$bin" "--$(head -c 100000 /dev/zero | tr '\0' q)" 2> "$work/opt.err" || code=$?
[ "$code" = 2 ] || fail "a huge unknown option exited $code"
[ "$(stat -c %s "$work/opt.err")" -lt 2000 ] || fail "a huge unknown option wrote $(stat -c %s "$work/opt.err") bytes"
echo ok
