#!/usr/bin/env bash
# Installs the built program into a staging folder and checks what lands there:
# the list of files against the expected one, the desktop entry and the AppStream file.
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d /tmp/zauch-stage.XXXXXX)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
# The library folder is named for the machine (lib/x86_64-linux-gnu/...).
(cd "$stage" && find . -type f | sed 's|^\./usr/lib/[^/]*-linux-[^/]*/|./usr/lib/<multiarch>/|' | LC_ALL=C sort) > "$stage.list"
if ! diff -u "$here/installed-files.txt" "$stage.list"; then
  echo "the installed files differ from tests/packaging/installed-files.txt" >&2
  rm -f "$stage.list"
  exit 1
fi
rm -f "$stage.list"
desktop-file-validate "$stage"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$stage"/usr/share/metainfo/*.metainfo.xml >/dev/null \
  || appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml
# The entry starts what the package installs, under the icon it installs.
grep -qx 'Exec=zauchnik' "$stage"/usr/share/applications/*.desktop
grep -qx 'Icon=zauchnik' "$stage"/usr/share/applications/*.desktop
test -x "$stage/usr/bin/zauchnik"
test -f "$stage/usr/share/icons/hicolor/scalable/apps/zauchnik.svg"
echo "installed layout, desktop entry and metainfo are as expected"
