#!/usr/bin/env bash
# Takes the manual's pictures anew from the real windows, into help/manual/images/,
# after a change that the windows show. Needs the build (scripts/build.sh).
set -eu
cd "$(dirname "$0")/.."
out="$PWD/help/manual/images"
mkdir -p "$out"
export QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/zauch-xdg.XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
ZAUCH_MANUAL_PICTURES_OUT="$out" build/tests/zauch_gui_tests --gtest_filter='ManualPictures.*'
ls -l "$out"
