#!/usr/bin/env bash
# with_xvfb.sh SCREEN COMMAND [ARGS...]: runs COMMAND under an X server of
# its own (Xvfb with one screen of SCREEN, e.g. 1600x1000x24).
#
# The display is named here and Xvfb takes its lock file (/tmp/.XN-lock)
# before it makes any socket, so a number another server holds is refused
# and the next is tried. Neither "xvfb-run -a" (two runs can see the same
# number free) nor Xvfb's own -displayfd search (it picks the number after
# making the sockets, and can take over the path of another server's) keeps
# two suites run side by side off one server. -noreset: an X server resets
# itself when its last client leaves, and a client connecting meanwhile is
# refused; a test's short-lived xprop can be that last client just before
# the window manager or the program connects.
set -u
screen="$1"
shift
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
number=$((100 + $$ % 800))
xvfb=""
for _ in $(seq 50); do
  : >"$dir/display"
  Xvfb ":$number" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
  xvfb=$!
  for _ in $(seq 1200); do
    [ -s "$dir/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$dir/display" ] && break
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  xvfb=""
  number=$((number + 1))
done
if [ -z "$xvfb" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit "$status"
