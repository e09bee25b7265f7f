#!/usr/bin/env bash
# Configures and builds into ./build (or $BUILD_DIR): the targets named as arguments, or everything
# (the program, the simulated unit, every test suite and benchmark) when none is named. $BUILD_TYPE,
# $JOBS and $CMAKE_ARGS (further cmake options) change the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-} >/dev/null
targets=()
for t in "$@"; do
  targets+=(--target "$t")
done
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}" "${targets[@]}"
