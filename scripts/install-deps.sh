#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and running Lumerant needs.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache lld pkg-config git
  # engine
  libogre-1.12-dev libsdl2-dev libluajit-5.1-dev libprotobuf-dev protobuf-compiler
  libode-dev libicu-dev libsqlite3-dev nlohmann-json3-dev libboost-dev libfreetype-dev
  # X11 layers and an X server for tests
  libx11-dev libxrandr-dev libxfixes-dev libxss-dev libxi-dev libxtst-dev libxext-dev
  xvfb xauth x11-utils libgl1-mesa-dri libegl1 libglx-mesa0
  # the locale sources a test builds a comma-decimal locale from
  locales
  # sound
  libopenal-dev libopenal1 libsndfile1-dev
  # application
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6opengl6-dev
  qt6-l10n-tools qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools
  # the preview videos: x264enc makes them (scripts/make-scene-pictures.sh), libav plays them
  gstreamer1.0-plugins-ugly gstreamer1.0-libav
  libcurl4-openssl-dev libssl-dev dbus dbus-x11 libdbus-1-dev openssl fonts-dejavu-core fonts-dejavu-extra
  libzip-dev libfontconfig-dev
  # tests
  libgtest-dev libgmock-dev libbenchmark-dev
  # the validators of the menu entry and metadata, and the Debian package (cpack)
  appstream desktop-file-utils dpkg-dev
  # the public maps and sky catalogues the globe's and the sky's kit writers read
  marble-qt-data kstars-data
  # fuzz targets (scripts/fuzz.sh)
  clang libclang-rt-14-dev
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
