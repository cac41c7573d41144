#!/usr/bin/env bash
# Measures a 2 GB download through the "Словари" window, served from this
# machine: the time from the save dialog's answer to the file in place, and
# the peak growth of the program's and its page process's resident memory.
#   bash scripts/measure-download.sh      (BUILD_DIR, default build; ZAUCH_BENCH_DIR: where the 2 GB go)
# Runs on a private Xvfb with openbox.
set -eu
cd "$(dirname "$0")/.."
bdir=${BUILD_DIR:-build}
probe=$bdir/bench/zauchnik-download-probe
[ -x "$probe" ] || { echo "build first: BUILD_DIR=$bdir bash scripts/build.sh" >&2; exit 1; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT
for n in $(seq 221 260); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { export DISPLAY=":$n"; break; }
done
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & pids+=($!)
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
out=$("$probe" 2>/dev/null)
field() { echo "$out" | sed -n "s/.*\b$1=\([0-9-]*\).*/\1/p"; }
echo "whole=$(field whole)"
echo "download_ms=$(field download_ms)"
echo "program_growth_mb=$(field program_growth_kb | awk '{printf "%.1f", $1 / 1024}')"
echo "page_growth_mb=$(field page_growth_kb | awk '{printf "%.1f", $1 / 1024}')"
