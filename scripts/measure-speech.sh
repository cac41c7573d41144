#!/usr/bin/env bash
# Measures the time from a word shown in a lesson to the first sound of it
# said aloud, through the program's own speech (speech-dispatcher in a thread
# of its own), beside spd-say of the same word started at the same moment;
# both heard on a null sink. Prints the probe's key=value lines: speech_ms and
# spdsay_ms (medians, the speech prepared as when speech is switched on),
# speech_cold_ms (the first word of a speech not prepared) and
# speech_prepare_ms (the preparing itself); each round on stderr.
#   bash scripts/measure-speech.sh [rounds]      (BUILD_DIR, default build; rounds default 10)
# Exits 77 when speech-dispatcher, its eSpeak NG module or PulseAudio is not
# installed. Runs its own sound server and speech-dispatcher in a private
# runtime directory: the session's own are left alone.
set -eu
cd "$(dirname "$0")/.."
bdir=${BUILD_DIR:-build}
rounds=${1:-10}
probe=$bdir/bench/zauchnik-speech-probe
modules=/usr/lib/speech-dispatcher-modules
if ! command -v spd-say >/dev/null || ! command -v speech-dispatcher >/dev/null; then
  echo "speech measure: speech-dispatcher is not installed, skipped" >&2
  exit 77
fi
if [ ! -x "$modules/sd_espeak-ng" ]; then
  echo "speech measure: speech-dispatcher-espeak-ng is not installed, skipped" >&2
  exit 77
fi
for tool in pulseaudio pactl parec; do
  command -v "$tool" >/dev/null || { echo "speech measure: $tool is not installed, skipped" >&2; exit 77; }
done
[ -x "$probe" ] || { echo "build first: nice -n 10 make -C $bdir zauchnik-speech-probe" >&2; exit 1; }

work=$(mktemp -d /tmp/zauch-speech.XXXXXX)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config # no user configuration of speech-dispatcher either
unset PULSE_SERVER PULSE_SINK SPEECHD_ADDRESS
# Ends a process and waits (a few seconds at most) until it is gone.
end() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
}
cleanup() {
  [ ! -f "$work/speech-dispatcher/pid/speech-dispatcher.pid" ] || end "$(cat "$work/speech-dispatcher/pid/speech-dispatcher.pid")"
  [ ! -f "$work/pulse/pid" ] || end "$(cat "$work/pulse/pid")"
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false -n \
  --load="module-null-sink sink_name=zauch_null" \
  --load="module-native-protocol-unix" >/dev/null 2>&1 || true
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "speech measure: the sound server did not start" >&2; exit 1; }

# speech-dispatcher starts when first asked (here, for its modules), and the
# first word it says loads the voice; neither is what is measured.
if ! spd-say -O 2>/dev/null | grep -qx ' *espeak-ng'; then
  echo "speech measure: speech-dispatcher does not offer its espeak-ng module:" >&2
  spd-say -O >&2 || true
  exit 1
fi
spd-say -w -l de Haus >/dev/null 2>&1 || true

"$probe" "$rounds"
