#!/usr/bin/env bash
# Configures and builds the project into build/ (or $BUILD_DIR).
set -eu
cd "$(dirname "$0")/.."
bdir=${BUILD_DIR:-build}
cmake -S . -B "$bdir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$bdir" -j"$(nproc)" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
