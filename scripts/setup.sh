#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
#   scripts/setup.sh            the Linux build
#   scripts/setup.sh windows    also the Windows build: the MinGW-w64 cross
#                               compilers, GoogleTest's sources and Wine with
#                               32-bit support
set -euo pipefail

packages=(g++ make cmake libgtest-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev)
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-i686 googletest wine wine64 wine32:i386)
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "${1:-}" = windows ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
