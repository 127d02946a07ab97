#!/usr/bin/env bash
# Builds the fuzzers with clang, ASan and UBSan in build-fuzz and runs each for
# SECONDS (default 30): the data-file loader on a copy of fuzz/corpus, the
# sync's codecs on a copy of fuzz/corpus_sync, so that the inputs they
# discover never land in the repository. Crash inputs are kept in
# build-fuzz/artifacts. Usage: scripts/fuzz.sh [SECONDS] [extra libFuzzer flags]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-30}"
shift || true

# Assertions stay on (no NDEBUG, plus the standard library's own checks), so
# that an index past a slot's 21 fields is caught even where it would stay
# inside memory that ASan considers valid.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS" \
  -DALMANOX_GUI=OFF -DALMANOX_TESTS=OFF -DALMANOX_FUZZ=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${ALMANOX_WERROR:-OFF}" >/dev/null
cmake --build "$build" --target fuzz_load fuzz_sync_codecs

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$build/artifacts"
cp "$root"/fuzz/corpus/* "$work/corpus/"
# A seed with a field longer than the writer's 512 KiB buffer and than many
# of the reader's 64 KiB pieces; -max_len lets the fuzzer keep and make
# inputs of that size (left to itself it never tries one over 4,096 bytes).
{
  printf '01[    1 1]Long\r\n01[    119]'
  head -c 600000 /dev/zero | tr '\0' 'n'
  printf '%%13%%10end\r\n01[    120]after\r\n02[    1 1]24\r\n'
} >"$work/corpus/long_record.alx"

status=0
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$build/fuzz/fuzz_load" -max_total_time="$seconds" -print_final_stats=1 -max_len=1048576 \
  -dict="$root/fuzz/load.dict" -artifact_prefix="$build/artifacts/" "$@" \
  "$work/corpus" 2>&1 | tee "$work/log" || status=$?

executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)"
echo "executions: ${executions:-unknown} in ${seconds} s"
if [ "$status" -ne 0 ]; then
  echo "the fuzzer stopped with status $status; see the input in $build/artifacts" >&2
  exit "$status"
fi

# The sync's codecs, with inputs of up to 1 MiB as for the loader; a hang
# (an input that takes over 10 s) counts as a failure too.
mkdir -p "$work/corpus_sync"
cp "$root"/fuzz/corpus_sync/* "$work/corpus_sync/"
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$build/fuzz/fuzz_sync_codecs" -max_total_time="$seconds" -print_final_stats=1 \
  -max_len=1048576 -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$build/artifacts/" "$@" \
  "$work/corpus_sync" 2>&1 | tee "$work/log_sync" || status=$?
executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log_sync" | tail -1)"
echo "sync codecs: executions: ${executions:-unknown} in ${seconds} s"
if [ "$status" -ne 0 ]; then
  echo "the sync codecs' fuzzer stopped with status $status; see the input in $build/artifacts" >&2
fi
exit "$status"
