#!/usr/bin/env bash
# The Debian package as a user meets it (root only; DISPLAY names an X server
# with a notification area): installed with apt-get, started from PATH by a
# normal user with the web engine's sandbox on, a lesson started on a sample
# dictionary and a word shown, then removed, leaving only the user's settings.
set -eu
trap 'echo "package check: the command on line $LINENO failed" >&2' ERR
cd "$(dirname "$0")/.."
[ "$(id -u)" = 0 ] || { echo "package check: needs root, skipped"; exit 0; }
: "${DISPLAY:?package check: DISPLAY must name the test X server}"

bash scripts/package.sh >/dev/null
deb=$(ls build/zauchnik_*.deb | head -1)
user=zauchnik-check
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/sh "$user"
home=$(getent passwd "$user" | cut -d: -f6)
rm -rf "$home/.config/zauchnik" "$home/.local/share/zauchnik"
uid=$(id -u "$user")
rundir=$(mktemp -d /tmp/zauch-user-run.XXXXXX)
chown "$user" "$rundir"; chmod 700 "$rundir"
pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  apt-get remove -y -qq zauchnik >/dev/null 2>&1 || true
  rm -rf "$rundir"
}
trap finish EXIT
fail() { echo "package check: $*" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
command -v zauchnik >/dev/null || fail "zauchnik is not on PATH after the install"

# The user's first dictionary: the English sample the first start copies for him.
dict="$home/.local/share/zauchnik/Словари/Английский - основы.html"
mkdir -p "$home/.config/zauchnik"
printf '[Настройки словаря]\r\nСловарь=%s\r\n[Настройки времени]\r\nПоказ=2\r\n' "$dict" |
  iconv -f UTF-8 -t WINDOWS-1251 > "$home/.config/zauchnik/Настройки.ini"
chown -R "$user" "$home/.config"

# Started as the user would: from PATH, in his environment, the sandbox on.
runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$home" USER="$user" DISPLAY="$DISPLAY" \
  XDG_RUNTIME_DIR="$rundir" LANG=C.UTF-8 zauchnik >"$rundir/out.log" 2>&1 &
pid=$!
# The id of the program's visible window named $1, polled up to $2 times, 0.2 s apart (empty if none).
visible_window() {
  local id
  for _ in $(seq "$2"); do
    id=$(xdotool search --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ] && break
    sleep 0.2
  done
  echo "$id"
}
main=$(visible_window Заучник 100)
[ -n "$main" ] || fail "the main window did not come up: $(cat "$rundir/out.log")"
[ -f "$dict" ] || fail "the sample dictionaries were not copied for the user"

xdotool windowactivate --sync "$main" mousemove --window "$main" 460 50 click 1   # "Запуск"
for _ in $(seq 50); do xwininfo -id "$main" | grep -q IsViewable || break; sleep 0.2; done
xwininfo -id "$main" | grep -q IsViewable && fail "the lesson did not start"
sleep 1
xdotool mousemove 1266 1011 click 1   # the tray icon, the only one
popup=$(visible_window popup 150)
[ -n "$popup" ] || fail "no word came up: $(cat "$rundir/out.log")"
# The page is drawn by the engine's helpers, running as the user; the
# renderer sits in the sandbox (a seccomp filter on it), none runs without.
sandboxed() {
  for p in $(pgrep -u "$user" -f QtWebEngineProcess); do
    grep -q '^Seccomp:[[:space:]]*2' "/proc/$p/status" 2>/dev/null && return 0
  done
  return 1
}
for _ in $(seq 50); do sandboxed && break; sleep 0.2; done
sandboxed || fail "no sandboxed web engine helper runs for the user: $(ps -u "$user" -o args= | cut -c1-160)"
if pgrep -u "$user" -af QtWebEngineProcess | grep -q -- '--no-sandbox'; then fail "the web engine runs without its sandbox"; fi
# Words are drawn by the page process, not by the program itself.
pages=$(pgrep -u "$user" -x zauchnik-pages | head -1)
[ -n "$pages" ] || fail "the word is not drawn by zauchnik-pages"
# That process, with the sandbox on, has a network of its own with nothing in it.
[ "$(readlink "/proc/$pages/ns/net")" != "$(readlink /proc/$$/ns/net)" ] ||
  fail "the word pages' process shares the network of the machine"

kill -TERM "$pid"; wait "$pid" || true; pid=
# The word pages' process and the engine's helpers end with the program.
for _ in $(seq 50); do pgrep -u "$user" -f 'zauchnik-pages|QtWebEngineProcess' >/dev/null || break; sleep 0.2; done
pgrep -u "$user" -f 'zauchnik-pages|QtWebEngineProcess' >/dev/null &&
  fail "processes of the program are left after it ended: $(ps -u "$user" -o args= | cut -c1-160)"
apt-get remove -y -qq zauchnik >/dev/null
for f in /usr/bin/zauchnik /usr/lib/zauchnik /usr/share/zauchnik /usr/share/applications/org.example.zauchnik.desktop; do
  [ -e "$f" ] && fail "$f is left after the package was removed"
done
[ -f "$home/.config/zauchnik/Настройки.ini" ] || fail "the user's settings went with the package"
grep -q "$(printf '%s' "$dict" | iconv -f UTF-8 -t WINDOWS-1251)" "$home/.config/zauchnik/Настройки.ini" ||
  fail "the user's dictionary path was not kept"
echo "package check: installed, ran sandboxed as $user, showed a word, removed cleanly"
