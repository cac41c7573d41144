#!/usr/bin/env bash
# Measures the import of an Anki package of 20 000 notes and 2 000 pictures and
# sounds (20 to 200 KB each), of the newest and of the older kind, as the
# program imports it, beside `unzip -t` of the same package: the wall time of
# each as a whole process (median of 5 runs after one not counted) and the
# import's peak resident memory, with the package's size, the largest media
# file's and the dictionary's written.
#   bash scripts/measure-import.sh      (BUILD_DIR, default build; ZAUCH_BENCH_DIR: where the packages go)
set -eu
cd "$(dirname "$0")/.."
bdir=${BUILD_DIR:-build}
probe=$bdir/bench/zauchnik-import-probe
[ -x "$probe" ] || { echo "build first: BUILD_DIR=$bdir bash scripts/build.sh" >&2; exit 1; }
if [ -z "${ZAUCH_BENCH_DIR:-}" ]; then
  ZAUCH_BENCH_DIR=$(mktemp -d /tmp/zauch-bench.XXXXXX)
  trap 'rm -rf "$ZAUCH_BENCH_DIR"' EXIT
fi
made=$("$probe" make "$ZAUCH_BENCH_DIR/anki")
field() { echo "$1" | sed -n "s/.*\b$2=\([^ ]*\).*/\1/p"; }
median() { sort -n | sed -n 3p; }
mb() { awk -v k="$1" -v d="$2" 'BEGIN { printf "%.1f", k / d }'; }
echo "largest_media_mb=$(awk -v b="$(field "$made" largest_media)" 'BEGIN { printf "%.2f", b / 1048576 }')"
for kind in newest older; do
  package=$(field "$made" ${kind}_package)
  echo "${kind}_package_mb=$(mb "$(field "$made" ${kind}_bytes)" 1048576)"
  # Each import into a folder of its own, made and removed outside the time.
  runs=$(for run in 0 1 2 3 4 5; do
    out=$(mktemp -d "$ZAUCH_BENCH_DIR/import.XXXXXX")
    s=$(date +%s%N); line=$("$probe" import "$package" "$out/dictionary.txt"); e=$(date +%s%N)
    size=$(stat -c %s "$out/dictionary.txt")
    rm -rf "$out"
    [ "$run" = 0 ] || echo "$(( (e - s) / 1000 )) $(( $(field "$line" peak_kb) - $(field "$line" start_kb) )) $size $(field "$line" peak_kb)"
  done)
  # unzip -t reads every entry and checks its CRC, writing nothing.
  unzip_us=$(for run in 0 1 2 3 4 5; do
    s=$(date +%s%N); unzip -tqq "$package" >/dev/null; e=$(date +%s%N)
    [ "$run" = 0 ] || echo $(( (e - s) / 1000 ))
  done | median)
  echo "${kind}_import_ms=$(echo "$runs" | awk '{print $1}' | median | awk '{printf "%.1f", $1 / 1000}')"
  echo "${kind}_unzip_ms=$(mb "$unzip_us" 1000)"
  echo "${kind}_growth_mb=$(mb "$(echo "$runs" | awk '{print $2}' | median)" 1024)"
  echo "${kind}_peak_mb=$(mb "$(echo "$runs" | awk '{print $4}' | median)" 1024)"
  echo "${kind}_dictionary_mb=$(mb "$(echo "$runs" | awk '{print $3}' | median)" 1048576)"
done
