#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS
# (default 15) over its corpus in tests/fuzz/corpus/<name>. New inputs go to a
# temporary folder; FUZZ_KEEP=1 merges them into the repository's corpus.
#   bash scripts/fuzz.sh                      # the short run of the test command
#   FUZZ_SECONDS=3600 FUZZ_KEEP=1 bash scripts/fuzz.sh fuzz_ini   # a long run of one target
set -eu
cd "$(dirname "$0")/.."
bdir=${FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$bdir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZAUCH_FUZZ=ON -DZAUCH_BUILD_GUI=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=()
  for f in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "${f%.cpp}")"); done
fi
cmake --build "$bdir" -j"$(nproc)" --target "${targets[@]}"
secs=${FUZZ_SECONDS:-15}
status=0
for t in "${targets[@]}"; do
  name=${t#fuzz_}
  corpus=tests/fuzz/corpus/$name
  mkdir -p "$corpus"
  work=$(mktemp -d)
  echo "fuzzing $t for ${secs}s"
  if ! "$bdir/tests/fuzz/$t" "$work" "$corpus" -max_total_time="$secs" -print_final_stats=0 \
       -artifact_prefix="$bdir/$t-" 2>"$bdir/$t.log"; then
    echo "FAILED: $t (see $bdir/$t.log and $bdir/$t-*)"; tail -40 "$bdir/$t.log"; status=1
  else
    tail -1 "$bdir/$t.log"
  fi
  if [ "${FUZZ_KEEP:-0}" = 1 ]; then
    "$bdir/tests/fuzz/$t" -merge=1 "$corpus" "$work" >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
done
exit $status
