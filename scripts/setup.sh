#!/usr/bin/env bash
# Installs the Debian packages the build needs; a no-op when all are there.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsqlite3-dev libgtest-dev libgmock-dev
  libbenchmark-dev libgmsh-dev nlohmann-json3-dev libcli11-dev libcairo2-dev libpng-dev
  libtinyobjloader-dev libeigen3-dev libsuitesparse-dev libopenblas-dev poppler-utils libdxflib-dev python3-ezdxf
  libxxhash-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
