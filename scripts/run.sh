#!/usr/bin/env bash
# Installs what is missing, builds, and starts the organiser. Its data file,
# "info.alx", is in the directory you run this from.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
almanox_install_missing

build="${ALMANOX_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALMANOX_TESTS=OFF >/dev/null
# Everything `cmake --install` installs: the program and almanox-cli.
cmake --build "$build" --target almanox almanox-cli
exec "$build/app/almanox" "$@"
