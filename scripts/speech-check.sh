# Says a short word in each of the languages lessons are mostly in through
# speech-dispatcher (spd-say) and measures it on a null sink: when the sound
# starts, how long it lasts, how loud it is.
#   bash scripts/speech-check.sh [rounds]      (each word said that many times, default 3)
# One line a word said: language, seconds from spd-say's start to the first
# sound, seconds of sound, peak level (of 32768), how many samples are at the
# very top (clipped), the word. Exits 1 when a word came out silent or cut
# short, 77 when speech-dispatcher or its eSpeak NG module is not installed.
# Runs its own sound server and speech-dispatcher in a private runtime
# directory: the session's own are left alone.
set -eu
rounds=${1:-3}
modules=/usr/lib/speech-dispatcher-modules
if ! command -v spd-say >/dev/null || ! command -v speech-dispatcher >/dev/null; then
  echo "speech check: speech-dispatcher is not installed, skipped"
  exit 77
fi
if [ ! -x "$modules/sd_espeak-ng" ]; then
  echo "speech check: speech-dispatcher-espeak-ng is not installed, skipped"
  exit 77
fi
for tool in pulseaudio pactl parec od; do
  command -v "$tool" >/dev/null || { echo "speech check: $tool is missing" >&2; exit 1; }
done

rate=16000
loud=1000 # a sample above this (about -30 dBFS) is sound
work=$(mktemp -d /tmp/zauch-speech.XXXXXX)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config # no user configuration of speech-dispatcher either
unset PULSE_SERVER PULSE_SINK SPEECHD_ADDRESS
rec=
# Ends a process and waits (a few seconds at most) until it is gone.
end() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
}
cleanup() {
  [ -z "$rec" ] || end "$rec"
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
pactl info >/dev/null 2>&1 || { echo "speech check: the sound server did not start" >&2; exit 1; }

parec --device=zauch_null.monitor --format=s16le --rate=$rate --channels=1 --latency-msec=30 --raw >"$work/rec.raw" &
rec=$!
size() { stat -c %s "$work/rec.raw"; }
for _ in $(seq 50); do [ "$(size)" -gt 0 ] && break; sleep 0.1; done
[ "$(size)" -gt 0 ] || { echo "speech check: nothing is recorded from the null sink" >&2; exit 1; }

# speech-dispatcher starts when first asked (here, for its modules); its start is not what is measured.
if ! spd-say -O 2>/dev/null | grep -qx ' *espeak-ng'; then
  echo "speech check: speech-dispatcher does not offer its espeak-ng module:" >&2
  spd-say -O >&2 || true
  exit 1
fi

# The sound of bytes from..to of the recording: first loud sample, last, peak, samples at the top.
measure() {
  tail -c +$(($1 + 1)) "$work/rec.raw" | head -c $(($2 - $1)) | od -An -v -td2 -w2 |
    awk -v loud=$loud '{ v = $1 < 0 ? -$1 : $1; if (v > peak) peak = v; if (v >= 32767) ++top
                         if (v > loud) { if (first == "") first = NR - 1; last = NR - 1 } }
                       END { print (first == "" ? -1 : first), (first == "" ? -1 : last), peak + 0, top + 0 }'
}

words=("ru дом" "uk хата" "en hello" "en house" "de Haus" "fr maison" "es casa" "it ciao" "pl dom")
failed=0
printf '%-4s %7s %7s %6s %7s  %s\n' lang start_s sound_s peak clipped word
for _ in $(seq "$rounds"); do
  for entry in "${words[@]}"; do
    lang=${entry%% *} word=${entry#* }
    from=$(size)
    spd-say -w -l "$lang" "$word" || true
    sleep 0.6 # the server hands the recording over in blocks, some of them late
    read -r first last peak top < <(measure "$from" "$(size)")
    if [ "$first" -lt 0 ]; then
      sleep 2
      read -r first last peak top < <(measure "$from" "$(size)")
    fi
    if [ "$first" -lt 0 ]; then
      printf '%-4s %7s %7s %6d %7d  %s   silent\n' "$lang" - - "$peak" "$top" "$word"
      failed=1
      continue
    fi
    seconds=$(awk -v a="$first" -v b="$last" -v r=$rate 'BEGIN { printf "%.2f", (b - a + 1) / r }')
    start=$(awk -v a="$first" -v r=$rate 'BEGIN { printf "%.2f", a / r }')
    note=
    # A word of one or two syllables lasts some tenths of a second.
    if awk -v s="$seconds" 'BEGIN { exit !(s < 0.15) }'; then note="   cut short"; failed=1; fi
    printf '%-4s %7s %7s %6d %7d  %s%s\n' "$lang" "$start" "$seconds" "$peak" "$top" "$word" "$note"
  done
done
exit $failed
