#!/usr/bin/env bash
# Installs the Debian packages the organiser needs to build, run and test,
# skipping those already installed. Sourced by run.sh and test.sh.
set -euo pipefail

# libssl3 and ca-certificates: Qt's TLS backend and the system's
# certificates, for the maker's https site. python3 and openssl: the online
# tests' stand-in site and its certificate.
ALMANOX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev fonts-dejavu-core
  libssl3 ca-certificates
  libgtest-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev
  python3 openssl
)

almanox_install_missing() {
  local missing=()
  local pkg
  for pkg in "${ALMANOX_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
