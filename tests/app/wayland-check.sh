#!/usr/bin/env bash
# The program on a Wayland session without Xwayland: it starts natively under a
# headless weston, closes on SIGTERM, and keeps the window sizes but never a
# place the compositor does not tell (the stored places stay as they were).
# Skipped (77) where weston or Qt's Wayland plugin is missing.
set -u
build=$1
command -v weston >/dev/null || { echo "no weston: skipped"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-*.so >/dev/null 2>&1 || { echo "no qt6-wayland: skipped"; exit 77; }
runtime=$(mktemp -d /tmp/zauch-wl.XXXXXX)
chmod 700 "$runtime"
app=$(mktemp -d /tmp/zauch-wlapp.XXXXXX)
cleanup() { kill "$weston" 2>/dev/null; wait 2>/dev/null; rm -rf "$runtime" "$app"; }
trap cleanup EXIT
for f in zauchnik zauchnik-web.so zauchnik-pages zauchnik-charts.so Звук.wav; do cp -a "$build/$f" "$app/"; done
# [Форма] Top=400 Left=380, in Windows-1251.
printf '[\xd4\xee\xf0\xec\xe0]\r\nTop=400\r\nLeft=380\r\n' > "$app/Настройки.ini"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=zauch-wl --width=1280 --height=1024 \
  >"$runtime.log" 2>&1 &
weston=$!
for _ in $(seq 50); do [ -S "$runtime/zauch-wl" ] && break; sleep 0.1; done
[ -S "$runtime/zauch-wl" ] || { echo "weston did not start"; cat "$runtime.log"; exit 1; }
env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=zauch-wl QTWEBENGINE_DISABLE_SANDBOX=1 \
  "$app/zauchnik" >"$runtime.app.log" 2>&1 &
pid=$!
sleep 4
kill -0 "$pid" 2>/dev/null || { echo "the program ended at start:"; cat "$runtime.app.log"; exit 1; }
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"; rc=$?
[ "$rc" = 0 ] || { echo "the program ended with $rc:"; cat "$runtime.app.log"; exit 1; }
settings=$(iconv -f cp1251 -t utf-8 "$app/Настройки.ini")
fail() { echo "$1"; echo "$settings"; exit 1; }
grep -q '^Top=400' <<<"$settings" || fail "the stored place was changed"
grep -q '^Left=380' <<<"$settings" || fail "the stored place was changed"
grep -q '^wWidth=' <<<"$settings" || fail "the pop-up's size was not kept"
grep -qE '^(wLeft|wTop|eLeft|eTop|dLeft|dTop)=' <<<"$settings" && fail "a place the compositor does not tell was written"
rm -f "$runtime.log" "$runtime.app.log"
echo "wayland: started natively, sizes kept, no place written"
