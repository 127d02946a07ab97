#!/usr/bin/env bash
# Checks that every tracked .cpp and .h file is formatted as .clang-format
# says. Fails when git cannot list the sources or lists none: a check that
# finds nothing to check has checked nothing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

for tool in git clang-format; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "formatting: $tool is not installed (scripts/deps.sh installs it with the test packages)" >&2
    exit 1
  fi
done
if ! listed="$(git ls-files -- '*.cpp' '*.h')"; then
  echo "formatting: git could not list the sources of $root" >&2
  exit 1
fi
if [ -z "$listed" ]; then
  echo "formatting: git lists no .cpp or .h file in $root; nothing was checked" >&2
  exit 1
fi
mapfile -t sources <<<"$listed"
clang-format --dry-run -Werror "${sources[@]}"
echo "formatting: ok (${#sources[@]} files)"
