#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench), runs every benchmark
# program that was built, and ends with a summary of the ratios they report.
# ALMANOX_GUI=ON also builds and runs the window benchmarks. Arguments are
# passed to each benchmark program (e.g. --benchmark_filter=Load).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
jobs="$(nproc 2>/dev/null || echo 2)"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DALMANOX_BENCH=ON -DALMANOX_GUI="${ALMANOX_GUI:-OFF}" -DALMANOX_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs"

# The data file goes where the build is, on the same disk as the sources,
# so that the synced writes cost what they cost in real use.
export ALMANOX_BENCH_DIR="${ALMANOX_BENCH_DIR:-$build}"
# The window benchmarks need no display.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

mapfile -t programs < <(find "$build/bench" -path '*/CMakeFiles' -prune -o \
  -type f -perm -u+x -print | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "no benchmark program was built" >&2
  exit 1
fi

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
for program in "${programs[@]}"; do
  echo "== ${program#"$build"/}"
  "$program" "$@" | tee -a "$log" || status=1
  echo
done

echo "== Summary"
if ! grep -E '^ratio ' "$log"; then echo "(no ratios reported)"; fi
if grep -q 'ERROR OCCURRED' "$log"; then
  echo "Some benchmarks stopped with an error:"
  grep 'ERROR OCCURRED' "$log"
  status=1
fi
exit "$status"
