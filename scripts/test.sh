#!/usr/bin/env bash
# Installs what is missing, builds everything (the program, the simulated unit, every suite and
# benchmark), and runs every test. Arguments after the switches go to ctest.
#
#   --sanitize   a Debug build (assertions on) with AddressSanitizer and UndefinedBehaviorSanitizer
#                in its own folder (build-sanitize); any sanitizer report fails the test it comes from
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export BUILD_DIR="${BUILD_DIR:-build-sanitize}" BUILD_TYPE=Debug
  export CMAKE_ARGS="${CMAKE_ARGS:-} -DKELMIRAN_SANITIZE=ON"
  supp="$PWD/tests/sanitizer"
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$supp/asan.supp${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
bash scripts/deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"${JOBS:-$(nproc)}" "$@"
