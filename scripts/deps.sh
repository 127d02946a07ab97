#!/usr/bin/env bash
# Installs the Debian packages the organiser needs, skipping those already
# installed. Sourced by run.sh, test.sh, bench.sh and screenshots.sh.
set -euo pipefail

# What building and running the organiser need. libssl3 and ca-certificates:
# Qt's TLS backend and the system's certificates, for the maker's https site.
# qt6-l10n-tools: lrelease builds the Greek translations into the program
# (and lupdate brings new texts into them).
# libical-dev: iCalendar export and parsing. libcurl4-openssl-dev and
# libxml2-dev: the sync's HTTP client and its reader of WebDAV answers.
ALMANOX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core qt6-l10n-tools
  libssl3 ca-certificates
  libical-dev
  libcurl4-openssl-dev libxml2-dev
)

# What building the Debian package adds (scripts/package.sh, and the test
# that builds it): dpkg-buildpackage, debhelper's dh, lintian, fakeroot.
ALMANOX_PACKAGE_TOOLS=(
  dpkg-dev debhelper devscripts lintian fakeroot
)

# What the tests add: the test and benchmark libraries, clang with its
# sanitizer runtime for the fuzzer and the sanitizer run, the formatting check
# and the git it lists the sources with, python3 and openssl for the online
# tests' stand-in site and its certificate; poppler-utils (pdftotext) to read
# the printed PDFs back, dbus-daemon (dbus-run-session) for the alarms' own
# session bus, appstream and desktop-file-utils to validate the desktop
# metadata, groff-base to render the manual page, xvfb, xauth and x11-utils
# (xwininfo, xprop) to read what the windows tell an X11 window manager, and
# openbox to be that window manager;
# python3-vobject, abook, khard and calcurse read back what the vCard and
# iCalendar exports write. radicale (with passlib for its htpasswd login) is the
# sync tests' server, which they start and stop themselves; python3-caldav,
# python3-requests and curl change it between syncs as other programs would.
# The locale and time zone data and a Japanese font are for the window tests'
# run under a foreign locale. The package tools are for the test that builds
# the Debian package.
ALMANOX_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev git
  python3 openssl libfaketime
  poppler-utils dbus-daemon appstream desktop-file-utils groff-base
  xvfb xauth x11-utils openbox
  python3-vobject abook khard calcurse
  radicale python3-passlib python3-caldav python3-requests curl
  xandikos php-cli php-sabre-dav php-sqlite3
  locales tzdata fonts-ipafont-gothic
  xandikos
  "${ALMANOX_PACKAGE_TOOLS[@]}"
)

# almanox_install_missing [PACKAGE...]: the build-and-run list and the named
# packages. almanox_install_missing_for_tests [PACKAGE...]: the test list too.
almanox_install_missing() {
  almanox_install_packages "${ALMANOX_PACKAGES[@]}" "$@"
}

almanox_install_missing_for_tests() {
  almanox_install_packages "${ALMANOX_PACKAGES[@]}" "${ALMANOX_TEST_PACKAGES[@]}" "$@"
}

almanox_install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      # Debian leaves sudo out when root has a password of its own.
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "There is no sudo here; install them as root with this one command, then run this again:" >&2
      echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
}
