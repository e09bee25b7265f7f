#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no test suite), and starts it (offscreen when
# there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh KelmiranRazavuVizuzad
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec "${BUILD_DIR:-build}/KelmiranRazavuVizuzad" "$@"
