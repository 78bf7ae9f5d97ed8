#!/usr/bin/env bash
# Installs what building and testing need, from Debian's packages. A quick no-op when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ make python3 clang-format libgtest-dev libgmock-dev googletest libbenchmark-dev
  g++-mingw-w64-x86-64-posix wine wine64
  xvfb xclip xdotool trayer icewm imagemagick
  qt6-base-dev libxcb1-dev libxcb-xfixes0-dev pkg-config libpcre2-dev
  dpkg-dev debian-archive-keyring
  fonts-wine fonts-ipafont-gothic
  libxrender1 libxfixes3 libxrandr2 libxinerama1 libxcursor1 libxi6 libxcomposite1
  clang libclang-rt-14-dev
  x11vnc novnc websockify x11-utils
)
# Callers may ask for more, as `make dist` asks for the release tools.
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "bootstrap: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt_opts=(-y -q -o DPkg::Lock::Timeout=600 --no-install-recommends)
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
  $sudo apt-get install "${apt_opts[@]}" "${missing[@]}"
fi

# The Windows program's PCRE2, built from Debian's source once; a no-op once it is there.
"$(dirname "$0")/pcre2-mingw.sh"
