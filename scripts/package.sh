#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the tree and runs lintian on
# it: installs what is missing (the build list and the package tools), copies
# the tracked files to a temporary folder, runs dpkg-buildpackage there, and
# keeps the .deb files, .changes and .buildinfo in ALMANOX_PACKAGE_DIR (build-package/
# in the repository unless set). Exit status 1 when the build fails or lintian
# reports an error or a warning.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
if [ "${ALMANOX_PACKAGE_NO_INSTALL:-}" != 1 ]; then
  almanox_install_missing "${ALMANOX_PACKAGE_TOOLS[@]}"
fi

out="${ALMANOX_PACKAGE_DIR:-$root/build-package}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/almanox-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# dpkg-buildpackage writes beside the source folder, so the source is a copy
# in a folder of its own: nothing lands beside the checkout, and nothing the
# checkout holds but its sources (no build folder, no info.alx) goes in.
version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
tree="$work/almanox-${version%-*}"
mkdir -p "$tree"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$root" --exclude-vcs --exclude='./build*' --exclude=./info.alx -cf - . | tar -xf - -C "$tree"
fi

# As many compilers at once as there are processors, unless told otherwise.
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc 2>/dev/null || echo 2)}"
(cd "$tree" && dpkg-buildpackage -us -uc -b)

changes=("$work"/almanox_"${version}"_*.changes)
for file in "$work"/almanox*_"${version}"_*.{deb,ddeb,changes,buildinfo}; do
  [ -e "$file" ] && cp "$file" "$out/"
done
echo "The package and its .changes are in $out"

if [ "${ALMANOX_PACKAGE_NO_LINTIAN:-}" = 1 ]; then exit 0; fi
lintian --fail-on error,warning --info "$out/$(basename "${changes[0]}")"
echo "lintian: no error and no warning"
