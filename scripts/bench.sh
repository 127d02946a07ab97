#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench), runs the in-process
# benchmark programs (bench_*), then the whole-process benchmarks
# (bench/whole_process.py) and the vCard and iCalendar pairs, exports and
# imports (bench/transfer.py),
# and ends with a summary of the ratios they report, which it also writes to
# bench/RESULTS.md (bench/write_results.py), so that a new measurement is one
# commit of that one file.
# The window benchmarks and the start-up pair need the windows: ALMANOX_GUI=OFF
# leaves them out. Arguments are passed to each in-process benchmark program
# (e.g. --benchmark_filter=Load); ALMANOX_BENCH_PAIRS sets the number of pairs
# of each whole-process figure (30, at least 20).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
almanox_install_missing_for_tests
# The peers of the whole-process benchmarks; without them their pairs are
# skipped, with a message, and the rest still runs.
if ! almanox_install_missing abook calcurse vdirsyncer; then
  echo "could not install abook and calcurse; the pairs with them will be skipped" >&2
fi

build="$root/build-bench"
jobs="$(nproc 2>/dev/null || echo 2)"
gui="${ALMANOX_GUI:-ON}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DALMANOX_BENCH=ON -DALMANOX_GUI="$gui" -DALMANOX_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs"

# The data files go where the build is, on the same disk as the sources,
# so that the synced writes cost what they cost in real use.
export ALMANOX_BENCH_DIR="${ALMANOX_BENCH_DIR:-$build}"
# The window benchmarks need no display.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

mapfile -t programs < <(find "$build/bench" -path '*/CMakeFiles' -prune -o \
  -type f -name 'bench_*' -perm -u+x -print | sort)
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

echo "== whole processes"
python3 "$root/bench/whole_process.py" --build "$build" --pairs "${ALMANOX_BENCH_PAIRS:-30}" |
  tee -a "$log" || status=1
echo

echo "== contacts in and out (vCard, iCalendar)"
python3 "$root/bench/transfer.py" --build "$build" --pairs "${ALMANOX_BENCH_PAIRS:-30}" |
  tee -a "$log" || status=1
echo

echo "== sync against local servers (radicale, xandikos, sabredav)"
/usr/bin/python3 "$root/bench/sync_bench.py" --build "$build" --source "$root" | tee -a "$log" || status=1
echo

echo "== Summary"
if ! grep -E '^(ratio|requests) ' "$log"; then echo "(no ratios reported)"; fi
# A pair that did not run is said here too, so that it never passes for a
# figure that was met.
if grep -q '^  not run: ' "$log"; then
  echo "Pairs that did not run:"
  grep '^  not run: ' "$log"
fi
if grep -q 'ERROR OCCURRED' "$log"; then
  echo "Some benchmarks stopped with an error:"
  grep 'ERROR OCCURRED' "$log"
  status=1
fi
python3 "$root/bench/write_results.py" --log "$log" --out "$root/bench/RESULTS.md" \
  --source "$root" --pairs "${ALMANOX_BENCH_PAIRS:-30}" --args "$@" || status=1
echo "The figures are in bench/RESULTS.md."
exit "$status"
