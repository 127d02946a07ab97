#!/usr/bin/env bash
# with_xvfb.sh SCREEN COMMAND [ARGS...]: runs COMMAND under an X server of
# its own (Xvfb with one screen of SCREEN, e.g. 1600x1000x24). Xvfb picks a
# free display itself (-displayfd), so runs that start at the same moment
# never end up on one server, as two "xvfb-run -a" can when both see the
# same number free.
set -u
screen="$1"
shift
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
for _ in $(seq 1200); do
  [ -s "$dir/display" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "Xvfb did not name its display within a minute" >&2
  kill "$xvfb"
  exit 1
fi
DISPLAY=":$(head -n 1 "$dir/display")" "$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit "$status"
