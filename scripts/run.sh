#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display
# it starts under xvfb-run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DZQ_BUILD_TESTS=OFF
program="${BUILD_DIR:-$root/build}/bin/brelmot"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$program"
fi
exec "$program"
