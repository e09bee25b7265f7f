#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program (offscreen when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec "${BUILD_DIR:-build}/KelmiranRazavuVizuzad" "$@"
