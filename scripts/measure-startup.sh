#!/usr/bin/env bash
# Measures how long the main window takes to appear and how much memory the
# program then holds, beside a bare Qt window: medians of several runs.
#   bash scripts/measure-startup.sh [runs]      (BUILD_DIR, default build)
# Runs on a private Xvfb with openbox unless MEASURE_DISPLAY names a display.
set -eu
cd "$(dirname "$0")/.."
bdir=${BUILD_DIR:-build}
runs=${1:-7}
bare=$bdir/bench/zauchnik-startup-bare
probe=$bdir/bench/zauchnik-startup-probe
[ -x "$bare" ] && [ -x "$probe" ] || { echo "build first: BUILD_DIR=$bdir bash scripts/build.sh" >&2; exit 1; }

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT
if [ -n "${MEASURE_DISPLAY:-}" ]; then
  export DISPLAY=$MEASURE_DISPLAY
else
  for n in $(seq 140 180); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { export DISPLAY=":$n"; break; }
  done
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 & pids+=($!)
  sleep 0.5
fi
# The web engine will not start as root with its sandbox on (the program itself says so and switches it off).
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
field() { sed -n "s/.*$1=\([0-9.-]*\).*/\1/p"; }

measure() { # name command...
  local name=$1; shift
  local out=""
  "$@" >/dev/null 2>&1 || true # warm the file cache
  for _ in $(seq "$runs"); do
    out+="$(ZAUCH_T0_NS=$(date +%s%N) "$@" 2>/dev/null)"$'\n'
  done
  printf '%-44s shown %7.1f ms   memory %7.1f MB (process %6.1f + helpers %6.1f)\n' "$name" \
    "$(echo "$out" | field shown_ms | median)" \
    "$(echo "$out" | field rss_total_kb | median | awk '{print $1/1024}')" \
    "$(echo "$out" | field rss_self_kb | median | awk '{print $1/1024}')" \
    "$(echo "$out" | field rss_children_kb | median | awk '{print $1/1024}')"
}

echo "median of $runs runs, from process start to the window's first paint; memory is resident, 1 s after"
measure "bare Qt window" "$bare"
measure "bare Qt window, shared OpenGL context" "$bare" --shared-gl
measure "bare window in the program's binary" "$probe" --bare
measure "main window (web engine starts with a word)" "$probe"
measure "main window with the web engine started" "$probe" --engine
