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

# A desktop session has a session bus, which Qt's accessibility and the
# notification area look for: give the runs one.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${ZAUCH_IN_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
  ZAUCH_IN_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi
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

names=("bare Qt window" "bare Qt window, shared OpenGL context" "Qt window with the main window's controls"
       "bare window in the program's binary"
       "main window (web engine starts with a word)" "main window with the web engine started")
cmds=("$bare" "$bare --shared-gl" "$bare --controls" "$probe --bare" "$probe" "$probe --engine")
outs=()
for c in "${cmds[@]}"; do $c >/dev/null 2>&1 || true; outs+=(""); done # warm the file cache
# Round after round, each variant once: a slow spell of the machine then
# weighs on all of them alike.
for _ in $(seq "$runs"); do
  for i in "${!cmds[@]}"; do
    outs[$i]+="$(ZAUCH_T0_NS=$(date +%s%N) ${cmds[$i]} 2>/dev/null)"$'\n'
  done
done

echo "median of $runs runs, from process start to the window's first paint; memory is resident, 1 s after"
for i in "${!cmds[@]}"; do
  out=${outs[$i]}
  printf '%-44s shown %7.1f ms   memory %7.1f MB (process %6.1f + helpers %6.1f)\n' "${names[$i]}" \
    "$(echo "$out" | field shown_ms | median)" \
    "$(echo "$out" | field rss_total_kb | median | awk '{print $1/1024}')" \
    "$(echo "$out" | field rss_self_kb | median | awk '{print $1/1024}')" \
    "$(echo "$out" | field rss_children_kb | median | awk '{print $1/1024}')"
done
# The program beside the bare window, run by run.
ratio() { # program reference label
  paste <(echo "${outs[$1]}" | field shown_ms) <(echo "${outs[$2]}" | field shown_ms) |
    awk '$2 > 0 {print $1 / $2}' | median | awk -v l="$3" '{printf "%-44s %.2f\n", l, $1}'
}
ratio 4 0 "main window / bare Qt window, run by run"
ratio 4 2 "main window / window with its controls"
