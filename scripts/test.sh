#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# Most tests use Qt's offscreen platform; the few that need a real X server
# (window manager, notification area, web engine) run on one private Xvfb
# started here, with openbox and trayer.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh

# The web engine refuses to run as root with its sandbox on; tests only.
export QTWEBENGINE_DISABLE_SANDBOX=1
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/zauch-xdg.XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  pulseaudio --kill >/dev/null 2>&1 || true
  wait 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

# One X server for the tests that need it.
for n in $(seq 90 130); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { disp=":$n"; break; }
done
# Keys repeat only when held for seconds, so a key sent on a busy machine counts once.
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp -ardelay 5000 >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do DISPLAY=$disp xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$disp openbox >/dev/null 2>&1 & pids+=($!)
DISPLAY=$disp trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 & pids+=($!)
export ZAUCH_TEST_DISPLAY=$disp

# A sound server with a null sink, so playback can be recorded and measured.
pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false -n \
  --load="module-null-sink sink_name=zauch_null" \
  --load="module-native-protocol-unix" >/dev/null 2>&1 || true

(cd build && ctest --output-on-failure --timeout 600 "$@")

# The Debian package installed, run by a normal user with the web engine's
# sandbox on, and removed again (as root only; it installs system-wide).
DISPLAY=$disp bash scripts/package-check.sh

# The same tests once more under AddressSanitizer and UBSan, then a short
# fuzz run over the window-free code (ZAUCH_QUICK=1 skips both).
if [ "${ZAUCH_QUICK:-0}" != 1 ]; then
  bash scripts/sanitize.sh
  FUZZ_SECONDS=${FUZZ_SECONDS:-15} bash scripts/fuzz.sh
fi
