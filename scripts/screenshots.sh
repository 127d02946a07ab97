#!/usr/bin/env bash
# Builds the organiser if needed, starts its real windows under Xvfb with an
# invented data file, and saves a PNG of the intro, the bar, each view and the
# two yes/no windows into docs/screenshots/, one of the printed address
# book's first page, three of the Greek interface and the tools view on a
# dark palette. Also checks that the
# program itself starts and keeps running on that X server.
#   scripts/screenshots.sh [OUTPUT_DIRECTORY]
# With ALMANOX_SCREENSHOT_DAY=YYYY-MM-DD the pictures are taken on that day
# (the clock set by libfaketime), so that a day with a feast can be shown.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
almanox_install_missing xvfb xauth poppler-utils

build="${ALMANOX_BUILD_DIR:-$root/build}"
out="${1:-$root/docs/screenshots}"
mkdir -p "$out"
cmake -S "$root" -B "$build" -G Ninja -DALMANOX_GUI=ON >/dev/null
cmake --build "$build" --target almanox almanox-screenshots

export QT_QPA_PLATFORM=xcb
# The pictures should not depend on who takes them.
unset LC_ALL LC_TIME
export LANG=en_GB.UTF-8 TZ=UTC
runtime="$(mktemp -d)"
chmod 700 "$runtime"
work="$(mktemp -d)"
trap 'rm -rf "$runtime" "$work"' EXIT
export XDG_RUNTIME_DIR="$runtime"
# In English, whatever language the user chose last, and no choice of the
# user's read or written.
unset LANGUAGE
export ALMANOX_LANGUAGE=en XDG_CONFIG_HOME="$runtime/config"

xvfb=(xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24")

# The real program: it must come up and still be running after three seconds
# (intro, hand-over, start-up). timeout ends it; 124 means it was still up.
set +e
(cd "$work" && "${xvfb[@]}" timeout 3 "$build/app/almanox")
status=$?
set -e
if [ "$status" -ne 124 ]; then
  echo "almanox did not keep running under Xvfb (exit status $status)" >&2
  exit 1
fi
echo "almanox started under Xvfb"

pinned=()
if [ -n "${ALMANOX_SCREENSHOT_DAY:-}" ]; then
  almanox_install_missing libfaketime
  faketime_lib="$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$' | head -n 1)"
  pinned=(env "LD_PRELOAD=$faketime_lib" "FAKETIME=@$ALMANOX_SCREENSHOT_DAY 09:00:00"
    FAKETIME_DONT_FAKE_MONOTONIC=1)
fi
"${xvfb[@]}" "${pinned[@]}" "$build/app/almanox-screenshots" "$out"

# Two pictures of the Greek interface, for the Greek summary (docs/manual.el.md) and the README's tour.
greek="$work/el"
mkdir -p "$greek"
ALMANOX_LANGUAGE=el "${xvfb[@]}" "${pinned[@]}" "$build/app/almanox-screenshots" "$greek" >/dev/null
cp "$greek/view1-contact-editor.png" "$out/el-view1-contact-editor.png"
cp "$greek/view3-search.png" "$out/el-view3-search.png"
cp "$greek/view6-tools.png" "$out/el-view6-tools.png"
echo "$out/el-view1-contact-editor.png, $out/el-view3-search.png, $out/el-view6-tools.png"
# The tools view on a dark desktop.
dark="$work/dark"
mkdir -p "$dark"
ALMANOX_SCREENSHOT_DARK=1 "${xvfb[@]}" "${pinned[@]}" "$build/app/almanox-screenshots" "$dark" >/dev/null
cp "$dark/view6-tools.png" "$out/dark-view6-tools.png"
echo "$out/dark-view6-tools.png"
# The first page of the printed address book, as the PDF shows it.
pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$out/printed-contacts.pdf" "$out/printed-contacts"
rm -f "$out/printed-contacts.pdf"
echo "$out/printed-contacts.png"
# The month on paper.
pdftoppm -png -r 50 -f 1 -l 1 -singlefile "$out/printed-month.pdf" "$out/printed-month"
rm -f "$out/printed-month.pdf"
echo "$out/printed-month.png"
