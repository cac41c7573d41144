#!/usr/bin/env bash
# Measures a lesson while it waits and while it shows words: memory of the
# program and all its processes (proportional set size) with a word on screen,
# a minute after the pop-up was put away, and after 1 000 words; the time from
# a click (two seconds after the start, cold, warm, and a quarter of a second
# after the pointer came onto the icon) and from a timer tick to the word's
# page loaded; then clicks as a StatusNotifierItem host (Xfce's panel) sends
# them, at the start and with the engine released.
# Beside them: a bare Qt window with a tray icon, and a bare web view.
#   bash scripts/measure-lesson.sh [runs]      (BUILD_DIR, default build)
# Runs on a private Xvfb with openbox and a notification area (trayer).
set -eu
cd "$(dirname "$0")/.."
bdir=${BUILD_DIR:-build}
runs=${1:-3}
lesson=$bdir/bench/zauchnik-lesson-probe
view=$bdir/bench/zauchnik-bare-view-probe
bare=$bdir/bench/zauchnik-startup-bare
for p in "$lesson" "$view" "$bare"; do
  [ -x "$p" ] || { echo "build first: BUILD_DIR=$bdir bash scripts/build.sh" >&2; exit 1; }
done
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${ZAUCH_IN_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
  ZAUCH_IN_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT
for n in $(seq 181 220); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { export DISPLAY=":$n"; break; }
done
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & pids+=($!)
trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 & pids+=($!)
sleep 1
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
field() { sed -n "s/.*\b$1=\([0-9.-]*\).*/\1/p"; }
mb() { awk '{printf "%.1f", $1 / 1024}'; }

tray_out="" view_out="" lesson_out=""
for _ in $(seq 5); do
  tray_out+="$("$bare" --tray 2>/dev/null)"$'\n'
  view_out+="$("$view" 2>/dev/null)"$'\n'
done
for _ in $(seq "$runs"); do
  lesson_out+="$("$lesson" 2>/dev/null)"$'\n'
done
# The same lesson with the web engine in the program itself, as words were shown before.
inproc_out="$("$lesson" --in-process 2>/dev/null)"
# A lesson after the online window was opened and closed.
online_out="$("$lesson" --online-first 2>/dev/null)"
# A lesson with spaced repetition on, each word answered.
spaced_out="$("$lesson" --spaced 2>/dev/null)"

# The same display with Xfce's panel, a StatusNotifierItem host, in trayer's
# place, on a session bus of its own.
sni_out=""
if command -v xfce4-panel >/dev/null && command -v gdbus >/dev/null; then
  kill "${pids[2]}" 2>/dev/null || true
  sni_home=$(mktemp -d)
  mkdir -p "$sni_home/xfce4/xfconf/xfce-perchannel-xml"
  cp tests/support/xfce4-panel.xml "$sni_home/xfce4/xfconf/xfce-perchannel-xml/"
  sni_out=$(XDG_CONFIG_HOME=$sni_home XDG_CACHE_HOME=$sni_home/cache dbus-run-session -- bash -c '
    xfce4-panel --disable-wm-check >/dev/null 2>&1 &
    for _ in $(seq 100); do
      gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered \
        2>/dev/null | grep -q true && break
      sleep 0.1
    done
    for _ in $(seq '"$runs"'); do "'"$lesson"'" --sni 2>/dev/null; done
    kill %1' 2> >(grep -v '^dbus-daemon' >&2))
  rm -rf "$sni_home"
fi

m() { echo "$1" | field "$2" | median; }
echo "tray_pss_mb=$(m "$tray_out" pss_kb | mb)"
echo "view_pss_mb=$(m "$view_out" pss_kb | mb)"
echo "view_first_page_ms=$(m "$view_out" first_page_ms)"
for f in waiting shown away first thousand; do
  echo "${f}_pss_mb=$(m "$lesson_out" ${f}_pss_kb | mb)"
done
for f in start_click cold warm timed hovered; do
  echo "${f}_ms=$(m "$lesson_out" ${f}_ms)"
done
for f in sni_first sni_cold; do
  echo "${f}_ms=$(m "$sni_out" ${f}_ms)"
done
echo "sni_released_runs=$(echo "$sni_out" | field sni_released | awk "{s += \$1} END {print s}")/$runs"
echo "shown_processes=$(m "$lesson_out" shown_processes)"
echo "away_processes=$(m "$lesson_out" away_processes)"
echo "released_runs=$(echo "$lesson_out" | field released | awk "{s += \$1} END {print s}")/$runs"
for f in shown away thousand; do
  echo "inprocess_${f}_pss_mb=$(echo "$inproc_out" | field ${f}_pss_kb | mb)"
done
for f in cold warm timed; do
  echo "inprocess_${f}_ms=$(echo "$inproc_out" | field ${f}_ms)"
done
echo "online_first_away_pss_mb=$(echo "$online_out" | field away_pss_kb | mb)"
echo "spaced_away_pss_mb=$(echo "$spaced_out" | field away_pss_kb | mb)"
echo "spaced_shown_pss_mb=$(echo "$spaced_out" | field shown_pss_kb | mb)"
