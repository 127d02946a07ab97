#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the core's, the
# command line's and the windows' (offscreen).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
almanox_install_missing_for_tests

build="${ALMANOX_BUILD_DIR:-$root/build}"
jobs="${ALMANOX_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# ALMANOX_WERROR=ON (as CI sets it) makes every compiler warning an error.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALMANOX_TESTS=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${ALMANOX_WERROR:-OFF}"
cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --no-tests=error --output-on-failure -j "$jobs")

# A short fuzzing run of the data-file loader (well under a minute with its
# build); the long runs are for scripts/fuzz.sh by hand.
echo "== fuzzing the data-file loader and the sync's codecs for ${ALMANOX_FUZZ_SECONDS:-20} s each"
if ! bash "$root/scripts/fuzz.sh" "${ALMANOX_FUZZ_SECONDS:-20}" >"$build/fuzz.log" 2>&1; then
  tail -n 60 "$build/fuzz.log"
  echo "fuzzing found a problem; the input is in build-fuzz/artifacts" >&2
  exit 1
fi
grep "executions:" "$build/fuzz.log"
