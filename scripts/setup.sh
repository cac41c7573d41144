#!/usr/bin/env bash
# Installs the Debian 12 packages this project needs to build, run and test.
# Safe to run again: it only calls apt-get when something is missing.
set -eu
pkgs=(
  # the build
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  qt6-qpa-plugins libgl-dev libxkbcommon-dev
  # the statistics window's chart
  qt6-charts-dev
  # words said aloud (Flite in English without a server; speech-dispatcher
  # reaches the system's other synthesizers, eSpeak NG with a voice for each
  # language a lesson may be in) and the X server's word on full-screen windows
  qt6-speech-dev qt6-speech-flite-plugin qt6-speech-speechd-plugin speech-dispatcher
  speech-dispatcher-espeak-ng libxcb1-dev
  # the program's fonts, Qt's own texts in Russian, and the sound server
  # client (pactl and parec test the sound)
  fonts-dejavu-core fonts-liberation2 qt6-translations-l10n
  pulseaudio pulseaudio-utils
  # the learning progress, kept in an SQLite database
  libsqlite3-dev
  # the names of languages in Russian
  libicu-dev
  # other programs' packages taken in: zip archives; Anki's newest packages
  # compress with zstd and list their media files in protobuf
  libzip-dev libzstd-dev libprotobuf-dev protobuf-compiler
  # tests, benchmarks, fuzzing and sanitizers
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # the yardstick of the Anki package's import (unzip -t of the same package)
  unzip
  # the X server, window manager and notification area of the window tests
  xvfb openbox trayer xdotool x11-utils
  # a StatusNotifierItem notification area (Xfce's panel) and a bus client to ask it
  xfce4-panel libglib2.0-bin
  # the session bus of the tests' own, where a fake desktop portal offers global keys
  dbus-daemon
  # the accessibility bus and a client that reads it as a screen reader does
  at-spi2-core python3-pyatspi
  # Qt's Wayland plugin, and a compositor that runs the program natively in a test
  qt6-wayland weston
  # the Debian package and the checks of the installed files
  dpkg-dev file lintian desktop-file-utils appstream
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
