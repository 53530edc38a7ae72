#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, bake its data, run and test.
# Does nothing when every package is already present; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git unzip sqlite3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev
  libcpp-httplib-dev libbox2d-dev libzip-dev librsvg2-dev libcairo2-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-lato wordnet-base wamerican wamerican-small scowl fortunes-min fortunes
  xvfb xauth
  clang clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
