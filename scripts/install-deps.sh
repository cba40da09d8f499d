#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and test.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config ccache
      qt6-base-dev libgl-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      libsqlcipher-dev sqlcipher libxlsxwriter-dev libsodium-dev libzip-dev libexpat1-dev libproj-dev
      libnanoflann-dev
      python3 python3-ezdxf python3-openpyxl bindfs fuse3
      sshfs openssh-server openssh-client
      xvfb xauth fonts-dejavu-core)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
