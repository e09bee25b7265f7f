#!/usr/bin/env bash
# Builds a libFuzzer target with clang (instrumented, with AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz, writes its seed files with the program's own writer and
# fuzzes for the given seconds (default 60). Findings land in build-fuzz.
#   usage: scripts/fuzz.sh [SECONDS] [configfile|wahbank]   (default: configfile, the configuration
#   reader; wahbank is the pedal bank reader of both models)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
reader="${2:-configfile}"
case "$reader" in
  configfile|wahbank) ;;
  *) echo "usage: $0 [SECONDS] [configfile|wahbank]" >&2; exit 2 ;;
esac
bash scripts/deps.sh clang libclang-rt-dev
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMIRAN_FUZZ=ON >/dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}" --target "fuzz_$reader" fuzz_seeds
seeds="seeds-$reader" corpus="corpus-$reader"
rm -rf "${dir:?}/$seeds" && mkdir -p "$dir/$corpus"
"$dir/fuzz_seeds" "$dir/$seeds" "$reader"
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
cd "$dir"
"./fuzz_$reader" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 -artifact_prefix=./ "$corpus" "$seeds"
