#!/usr/bin/env bash
# Runs the benchmarks and the start-up and memory measurements, and writes a
# table of the figures beside their references to bench-report.txt (printed).
#   bash scripts/bench-report.sh            (BUILD_DIR, default build)
set -eu
cd "$(dirname "$0")/.."
bdir=${BUILD_DIR:-build}
bash scripts/setup.sh
# Release unless told otherwise (BUILD_TYPE=RelWithDebInfo measures the everyday build as it stands).
BUILD_TYPE=${BUILD_TYPE:-Release} bash scripts/build.sh >/dev/null
out=${REPORT:-bench-report.txt}
# The generated dictionaries (some hundred megabytes) go when the report is
# written, unless ZAUCH_BENCH_DIR names a folder to keep them in.
if [ -z "${ZAUCH_BENCH_DIR:-}" ]; then
  ZAUCH_BENCH_DIR=$(mktemp -d /tmp/zauch-bench.XXXXXX)
  trap 'rm -rf "$ZAUCH_BENCH_DIR"' EXIT
fi
export ZAUCH_BENCH_DIR
json=$(mktemp)
"$bdir/bench/zauchnik-bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$json" 2>/dev/null
# The editor window itself, on Qt's offscreen platform.
editor_json=$(mktemp)
QT_QPA_PLATFORM=offscreen "$bdir/bench/zauchnik-bench-editor" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$editor_json" 2>/dev/null

ms() { # benchmark name [json file] -> median real time in ms
  python3 -c "import json,sys
d=json.load(open('${2:-$json}'))
for b in d['benchmarks']:
    if b['name'].startswith('$1') and b.get('aggregate_name')=='median':
        t=b['real_time']; u=b['time_unit']
        print('%.3f' % (t/1e6 if u=='ns' else t/1e3 if u=='us' else t)); break"
}
# grep -c with a TAB pattern over the same 100 MB file, median of 5 runs.
# (Its count goes to a file: with its output on /dev/null grep stops at the first match.)
big=$(ls "$ZAUCH_BENCH_DIR"/dict-100MB.txt)
count=$(mktemp)
grep_ms=$(for _ in 1 2 3 4 5; do
  s=$(date +%s%N); grep -c "$(printf '\t')" "$big" >"$count"; e=$(date +%s%N); echo $(( (e - s) / 1000 ))
done | sort -n | sed -n 3p | awk '{printf "%.1f", $1/1000}')

load=$(ms BM_LoadDictionary100MB)
load1m=$(ms BM_LoadDictionary1MLines)
edit1m=$(ms BM_EditorWindowOpen1MLines "$editor_json")
longpaint=$(ms BM_EditorLongLineScrollPaint/52428800 "$editor_json")
shortpaint=$(ms BM_EditorLongLineScrollPaint/0 "$editor_json")
longedit=$(ms BM_EditorLongLineEdit/52428800 "$editor_json")
shortedit=$(ms BM_EditorLongLineEdit/0 "$editor_json")
bomb=$(ms BM_FormatMaskBomb)
masked=$(ms BM_FormatMaskedWord)
us() { # benchmark name -> median real time in microseconds
  python3 -c "import json
d=json.load(open('$json'))
for b in d['benchmarks']:
    if b['name'].startswith('$1') and b.get('aggregate_name')=='median':
        t=b['real_time']; u=b['time_unit']
        print('%.2f' % (t/1e3 if u=='ns' else t if u=='us' else t*1e3)); break"
}
counted=$(us BM_StatisticsCountWord)
# Spaced repetition over 100 000 words with 1 000 000 answers logged.
nextword=$(ms BM_SpacedNextWord100k)
load100k=$(ms BM_LoadDictionary100kWords)
spacedstart=$(ms BM_SpacedLessonStart100k)
answer=$(ms BM_SpacedAnswerCommit)
perreview=$(python3 -c "import json
d=json.load(open('$json'))
for b in d['benchmarks']:
    if b['name'].startswith('BM_SpacedAnswerCommit') and b.get('aggregate_name')=='median':
        print('%.1f' % b['bytes_per_review']); break")
plainline=$(us BM_PlainAppendLine)
wordcost=$(us BM_WordRandomHidden/10000)
startup=$(BUILD_DIR=$bdir bash scripts/measure-startup.sh 7)
bare=$(echo "$startup" | grep '^bare Qt window  ' | sed -n 's/.*shown *\([0-9.]*\) ms.*/\1/p')
main=$(echo "$startup" | grep '^main window (web engine starts' | sed -n 's/.*shown *\([0-9.]*\) ms.*/\1/p')
controls=$(echo "$startup" | grep "^Qt window with the main window's controls" | sed -n 's/.*shown *\([0-9.]*\) ms.*/\1/p')
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# A lesson waiting and showing words, beside a bare window with a tray icon and a bare web view.
lessonfig=$(BUILD_DIR=$bdir bash scripts/measure-lesson.sh 3)
lf() { echo "$lessonfig" | sed -n "s/^$1=//p"; }
# A 2 GB download through the "Словари" window, written to disk as it comes.
downloadfig=$(BUILD_DIR=$bdir bash scripts/measure-download.sh)
dlf() { echo "$downloadfig" | sed -n "s/^$1=//p"; }
# The import of a 20 000-note Anki package with 2 000 media, of both kinds.
importfig=$(BUILD_DIR=$bdir bash scripts/measure-import.sh)
imf() { echo "$importfig" | sed -n "s/^$1=//p"; }
# A word said aloud, beside spd-say of the same word; skipped (77) without
# speech-dispatcher, its eSpeak NG module or PulseAudio.
speechrc=0
speechfig=$(BUILD_DIR=$bdir bash scripts/measure-speech.sh) || speechrc=$?
[ "$speechrc" = 0 ] || [ "$speechrc" = 77 ] || { echo "speech measurement failed (exit $speechrc)" >&2; exit 1; }
spf() { echo "$speechfig" | sed -n "s/^$1=//p"; }

{
  echo "Заучник benchmark report, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
  echo
  printf '%-48s %12s   %-34s %12s  %6s  %s\n' "figure" "value" "reference" "value" "ratio" "aim"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "dictionary loading, 100 MB" "$load" "grep -c TAB, same file" "$grep_ms" "$(ratio "$load" "$grep_ms")" "<= 2"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "start-up to the main window" "$main" "bare Qt window" "$bare" "$(ratio "$main" "$bare")" "<= 1.5"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "" "$main" "Qt window with the same controls" "$controls" "$(ratio "$main" "$controls")" ""
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "editor open, 1 000 000 lines" "$edit1m" "loader, same file" "$load1m" "$(ratio "$edit1m" "$load1m")" "<= 3"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "editor, 50 MB line in sight: scroll and paint" "$longpaint" "same 40 rows without it" "$shortpaint" "$(ratio "$longpaint" "$shortpaint")" ""
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "editor, edit the 50 MB line's row (a key)" "$longedit" "same 40 rows without it" "$shortedit" "$(ratio "$longedit" "$shortedit")" ""
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "word whose mask would make 10 GB (shown unmasked)" "$bomb" "ordinary masked word, same size" "$masked" "$(ratio "$bomb" "$masked")" "< 1000 ms"
  printf '%-48s %9s us   %-34s %9s us  %6s  %s\n' "a word counted into the progress file" "$counted" "fopen, fwrite, fclose of the line" "$plainline" "$(ratio "$counted" "$plainline")" ""
  printf '%-48s %9s us   %-34s %9s us  %6s  %s\n' "" "$counted" "the word: settings, pick, format" "$wordcost" "$(ratio "$counted" "$wordcost")" "<= 0.5"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "next word, 100 000 words, 1 000 000 answers" "$nextword" "loader, same dictionary" "$load100k" "$(ratio "$nextword" "$load100k")" "<= 1 ms"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "lesson start with spaced repetition, same" "$spacedstart" "loader, same dictionary" "$load100k" "$(ratio "$spacedstart" "$load100k")" ""
  printf '%-48s %9s ms   %-34s %9s    %6s  %s\n' "an answer committed (durable on return)" "$answer" "" "" "" "<= 5 ms"
  printf '%-48s %9s B    %-34s %9s    %6s  %s\n' "progress file per answer logged" "$perreview" "" "" "" "<= 100 B"
  echo
  echo "A lesson: memory of the program and all its processes (proportional set size), and the time to a word's page"
  echo "(median of 3 lessons; the yardsticks median of 5 runs):"
  printf '%-48s %9s MB   %-34s %9s MB  %6s  %s\n' "between words: 1 min after the pop-up went" "$(lf away_pss_mb)" "bare Qt window with a tray icon" "$(lf tray_pss_mb)" "$(ratio "$(lf away_pss_mb)" "$(lf tray_pss_mb)")" "<= 1.5"
  printf '%-48s %9s MB   %-34s %9s MB  %6s  %s\n' "a word on screen" "$(lf shown_pss_mb)" "bare QWebEngineView" "$(lf view_pss_mb)" "$(ratio "$(lf shown_pss_mb)" "$(lf view_pss_mb)")" ""
  printf '%-48s %9s MB   %-34s %9s MB  %6s  %s\n' "after 1 000 words" "$(lf thousand_pss_mb)" "after the first word" "$(lf first_pss_mb)" "$(ratio "$(lf thousand_pss_mb)" "$(lf first_pss_mb)")" "<= 1.1"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "StatusNotifierItem click, 2 s after the start" "$(lf sni_first_ms)" "bare view: creation to first page" "$(lf view_first_page_ms)" "$(ratio "$(lf sni_first_ms)" "$(lf view_first_page_ms)")" "<= 1"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "StatusNotifierItem click, engine released" "$(lf sni_cold_ms)" "bare view: creation to first page" "$(lf view_first_page_ms)" "$(ratio "$(lf sni_cold_ms)" "$(lf view_first_page_ms)")" "<= 1"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "clicked word, 2 s after the start" "$(lf start_click_ms)" "bare view: creation to first page" "$(lf view_first_page_ms)" "$(ratio "$(lf start_click_ms)" "$(lf view_first_page_ms)")" "<= 1"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "clicked word, engine released (cold)" "$(lf cold_ms)" "bare view: creation to first page" "$(lf view_first_page_ms)" "$(ratio "$(lf cold_ms)" "$(lf view_first_page_ms)")" "<= 1"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "clicked word, released, pointer on icon 0.25 s" "$(lf hovered_ms)" "bare view: creation to first page" "$(lf view_first_page_ms)" "$(ratio "$(lf hovered_ms)" "$(lf view_first_page_ms)")" "<= 1"
  printf '%-48s %9s ms   %-34s %9s    %6s  %s\n' "clicked word, engine running (warm)" "$(lf warm_ms)" "" "" "" ""
  printf '%-48s %9s ms   %-34s %9s    %6s  %s\n' "timed word, from its tick" "$(lf timed_ms)" "" "" "" "<= 50 ms"
  echo "  processes with a word on screen: $(lf shown_processes), a minute after: $(lf away_processes); engine released in $(lf released_runs) lessons"
  echo "  before (the engine in the program itself, one lesson): word on screen $(lf inprocess_shown_pss_mb) MB, a minute after $(lf inprocess_away_pss_mb) MB,"
  echo "    after 1 000 words $(lf inprocess_thousand_pss_mb) MB; cold $(lf inprocess_cold_ms) ms, warm $(lf inprocess_warm_ms) ms, timed $(lf inprocess_timed_ms) ms"
  echo "  a lesson after the online window was opened and closed: a minute after $(lf online_first_away_pss_mb) MB"
  printf '%-48s %9s MB   %-34s %9s MB  %6s  %s\n' "spaced repetition on: 1 min after the pop-up" "$(lf spaced_away_pss_mb)" "bare Qt window with a tray icon" "$(lf tray_pss_mb)" "$(ratio "$(lf spaced_away_pss_mb)" "$(lf tray_pss_mb)")" "<= 1.5"
  echo
  echo "A 2 GB download from the \"Словари\" window (served from this machine; the file whole: $(dlf whole)):"
  echo "the reference is the file read whole and written again after the engine had it on disk."
  printf '%-48s %9s MB   %-34s %9s MB  %6s  %s\n' "program's resident memory, peak growth" "$(dlf program_growth_mb)" "the file held whole" "2150" "$(ratio "$(dlf program_growth_mb)" 2150)" "< 64 MB"
  printf '%-48s %9s MB   %-34s %9s    %6s  %s\n' "page process's resident memory, peak growth" "$(dlf page_growth_mb)" "" "" "" "< 64 MB"
  printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "answer to the file in place" "$(dlf download_ms)" "the file held whole" "30000" "$(ratio "$(dlf download_ms)" 30000)" ""
  echo
  echo "The import of a 20 000-note Anki package with 2 000 media (20 to 200 KB each), as a dictionary and its media"
  echo "folder; whole processes, median of 5 runs. The memory is the import's peak resident growth; the aim: bounded by"
  echo "the largest field or media file, not by the package (the notes themselves are held, the media go a piece at a time)."
  for kind in newest older; do
    [ $kind = newest ] && name="newest kind (zstd)" || name="older kind (as exported here)"
    printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "import, $name" "$(imf ${kind}_import_ms)" "unzip -t, same package" "$(imf ${kind}_unzip_ms)" "$(ratio "$(imf ${kind}_import_ms)" "$(imf ${kind}_unzip_ms)")" "<= 3"
    printf '%-48s %9s MB   %-34s %9s MB  %6s  %s\n' "import's peak memory growth, $kind" "$(imf ${kind}_growth_mb)" "the package" "$(imf ${kind}_package_mb)" "$(ratio "$(imf ${kind}_growth_mb)" "$(imf ${kind}_package_mb)")" ""
    printf '%-48s %9s MB   %-34s %9s MB  %6s  %s\n' "" "$(imf ${kind}_growth_mb)" "largest media file" "$(imf largest_media_mb)" "$(ratio "$(imf ${kind}_growth_mb)" "$(imf largest_media_mb)")" ""
    printf '%-48s %9s MB   %-34s %9s MB  %6s  %s\n' "" "$(imf ${kind}_growth_mb)" "the dictionary written" "$(imf ${kind}_dictionary_mb)" "$(ratio "$(imf ${kind}_growth_mb)" "$(imf ${kind}_dictionary_mb)")" ""
  done
  echo "  peak resident memory in all: newest kind $(imf newest_peak_mb) MB, older kind $(imf older_peak_mb) MB"
  echo
  echo "A word said aloud (speech-dispatcher, eSpeak NG), from the word shown to its first sound on a null sink;"
  echo "median of 10 rounds, spd-say of the same word started at the same moment:"
  if [ "$speechrc" = 77 ]; then
    echo "  skipped: speech-dispatcher, its eSpeak NG module or PulseAudio is not installed"
  else
    printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "word shown to first sound (warm)" "$(spf speech_ms)" "spd-say of the same word" "$(spf spdsay_ms)" "$(ratio "$(spf speech_ms)" "$(spf spdsay_ms)")" "<= 1.2"
    printf '%-48s %9s ms   %-34s %9s ms  %6s  %s\n' "first word, speech not prepared (cold)" "$(spf speech_cold_ms)" "spd-say of the same word" "$(spf spdsay_ms)" "$(ratio "$(spf speech_cold_ms)" "$(spf spdsay_ms)")" ""
    echo "  preparing (done when speech is switched on, in the background): $(spf speech_prepare_ms) ms"
  fi
  echo
  echo "Per word (settings reads, pick, format), median real time:"
  python3 -c "import json
d=json.load(open('$json'))
for b in d['benchmarks']:
    if b.get('aggregate_name')=='median' and (b['name'].startswith('BM_Word') or b['name'].startswith('BM_PickAndFormat')):
        print('  %-44s %10.2f %s' % (b['run_name'], b['real_time'], b['time_unit']))"
  echo
  echo "Editor, median real time (BM_EditorWindow*: the real window, from the open dialog's answer to the first rows painted):"
  python3 -c "import json
for f in ('$json', '$editor_json'):
    d=json.load(open(f))
    for b in d['benchmarks']:
        if b.get('aggregate_name')=='median' and b['name'].startswith('BM_Editor'):
            print('  %-44s %10.2f %s' % (b['run_name'], b['real_time'], b['time_unit']))"
  echo
  echo "Start-up and memory:"
  echo "$startup" | sed 's/^/  /'
} >"$out"
rm -f "$json" "$editor_json" "$count"
cat "$out"
