#!/usr/bin/env bash
# Builds the Debian package build/zauchnik_<version>_<arch>.deb (installs what is missing first).
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_TARGETS="zauchnik zauch_web zauch_pages zauch_charts zauchnik_manual" bash scripts/build.sh
(cd build && cpack -G DEB)
ls build/zauchnik_*.deb
