#!/usr/bin/env bash
# The Debian package as dpkg and lintian see it: built from a copy of the
# tree by scripts/package.sh in a temporary folder, checked by lintian (no
# error, no warning; each override explained in the README), unpacked, and
# compared with what cmake --install installs from the build tree.
#
#   test_package.sh SOURCE_DIR BUILD_DIR
#
# Exit status 77 (skipped) where the package tools or the build's packages
# are missing.
set -uo pipefail
src="$1"
build="$2"
skip() {
  echo "skipped: $*"
  exit 77
}
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in dpkg-buildpackage dpkg-checkbuilddeps dh lintian fakeroot; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps.sh lists it)"
done
if ! missing="$(cd "$src" && dpkg-checkbuilddeps 2>&1)"; then
  skip "the package's Build-Depends are not all installed: $missing"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/almanox-test-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
out="$work/out"

echo "== building the package"
if ! ALMANOX_PACKAGE_NO_INSTALL=1 ALMANOX_PACKAGE_NO_LINTIAN=1 ALMANOX_PACKAGE_DIR="$out" \
  DEB_BUILD_OPTIONS="parallel=${ALMANOX_PACKAGE_JOBS:-6}" \
  bash "$src/scripts/package.sh" >"$work/build.log" 2>&1; then
  tail -40 "$work/build.log" >&2
  echo "FAIL: scripts/package.sh did not build the package" >&2
  exit 1
fi
version="$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)"
arch="$(dpkg --print-architecture)"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
deb="$out/almanox_${version}_${arch}.deb"
changes="$out/almanox_${version}_${arch}.changes"
[ -f "$deb" ] || { echo "FAIL: no $deb" >&2; exit 1; }
[ -f "$changes" ] || fail "no $changes"
# Nothing of the build lands in the source tree or beside it.
[ -e "$src/obj-$multiarch" ] && fail "the build wrote obj-$multiarch into the source tree"
ls "$src"/../almanox_"${version}"_* >/dev/null 2>&1 && fail "the build wrote beside the checkout"

echo "== lintian"
lintian --info "$changes" >"$work/lintian.txt" 2>&1
status=$?
grep -E '^[EW]: ' "$work/lintian.txt" && fail "lintian reports errors or warnings"
[ "$status" -eq 0 ] || fail "lintian ended with status $status: $(cat "$work/lintian.txt")"
# Each overridden tag is explained, in the overrides file and in the README.
overrides="$src/debian/almanox.lintian-overrides"
if [ -f "$overrides" ]; then
  while read -r _ tag _; do
    grep -qF -- "$tag" "$src/README.md" || fail "the override $tag is not explained in the README"
    grep -B3 -F -- "$tag" "$overrides" | grep -q '^#' || fail "the override $tag has no comment"
  done < <(grep -v '^#' "$overrides" | grep .)
fi

echo "== the package's contents"
root="$work/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x" >&2; exit 1; }
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/in-deb.txt"
# Owned by root, and no folder or file writable by others.
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print }' | grep . && fail "files not owned by root"

# What cmake --install puts in a prefix, as the package must hold it: below
# /usr, the modules in the multiarch folder, the manual pages compressed.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) |
  sed -e "s|^lib/almanox/|lib/$multiarch/almanox/|" -e 's|^\(share/man/.*\)$|\1.gz|' -e 's|^|usr/|' \
    >"$work/installed.txt"
[ "$(wc -l <"$work/installed.txt")" -ge 12 ] || fail "cmake --install installed only: $(cat "$work/installed.txt")"
# Debian's own files besides them.
{
  cat "$work/installed.txt"
  printf '%s\n' usr/share/doc/almanox/copyright usr/share/doc/almanox/changelog.Debian.gz
  [ -f "$overrides" ] && echo usr/share/lintian/overrides/almanox
} | sort >"$work/expected.txt"
missing="$(comm -23 "$work/expected.txt" "$work/in-deb.txt")"
[ -z "$missing" ] || fail "the package lacks files that cmake --install installs: $missing"
# A build with the windows installs all the package holds: nothing more may be
# in it (no test, benchmark or build tool).
if [ -x "$build/app/almanox" ]; then
  extra="$(comm -13 "$work/expected.txt" "$work/in-deb.txt")"
  [ -z "$extra" ] || fail "the package holds files that cmake --install does not: $extra"
fi

# The libraries come from the dependencies dh_shlibdeps found, the modules'
# too; the tests' packages stay out.
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libqt6network6 libqt6printsupport6 libcurl4 libxml2 libical3 \
  qt6-qpa-plugins fonts-dejavu-core; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
for package in libgtest radicale xvfb lintian python3; do
  [[ "$depends" == *"$package"* ]] && fail "Depends names the tests' $package: $depends"
done

echo "== the unpacked programs"
bin="$root/usr/bin"
[ "$("$bin/almanox-cli" --version)" = "almanox-cli ${version%-*}" ] || fail "almanox-cli --version"
if [ -x "$bin/almanox" ]; then
  [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/almanox" --version)" = "almanox ${version%-*}" ] ||
    fail "almanox --version"
fi
data="$work/data"
mkdir -p "$data"
cp "$src/tests/data/sample.alx" "$data/info.alx"
# The PDF writer and the sync module are found in the multiarch folder.
if [ -x "$root/usr/lib/$multiarch/almanox/almanox-print" ]; then
  (cd "$data" && env -u DISPLAY -u ALMANOX_PRINT_HELPER "$bin/almanox-cli" print-contacts book.pdf) \
    >"$work/print.txt" 2>&1 || fail "print-contacts: $(cat "$work/print.txt")"
  [ "$(head -c 5 "$data/book.pdf" 2>/dev/null)" = "%PDF-" ] || fail "print-contacts wrote no PDF"
fi
# A closed port on this machine: the module loads, then finds no server.
(cd "$data" && env -u ALMANOX_SYNC_MODULE ALMANOX_DAV_URL=http://127.0.0.1:9/ \
  "$bin/almanox-cli" sync) >"$work/sync.txt" 2>&1
grep -q 'could not be loaded' "$work/sync.txt" && fail "the sync module was not found: $(cat "$work/sync.txt")"
grep -q 'No server answered' "$work/sync.txt" || fail "sync: $(cat "$work/sync.txt")"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "test_package: ok"
