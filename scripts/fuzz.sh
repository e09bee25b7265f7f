#!/usr/bin/env bash
# Builds the libFuzzer target of the configuration reader with clang (instrumented, with
# AddressSanitizer and UndefinedBehaviorSanitizer) into build-fuzz, writes its seed files with the
# program's own writer and fuzzes for the given seconds (default 60). Findings land in build-fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/deps.sh clang libclang-rt-dev
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMIRAN_FUZZ=ON >/dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}" --target fuzz_configfile fuzz_seeds
rm -rf "$dir/seeds" && mkdir -p "$dir/corpus"
"$dir/fuzz_seeds" "$dir/seeds"
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
cd "$dir"
./fuzz_configfile -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 -artifact_prefix=./ corpus seeds
