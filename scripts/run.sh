#!/usr/bin/env bash
# Installs what is missing, builds (only what changed), and starts the
# program. The program needs a display: without one it says so and stops
# before building. To start the program without a build: build/bin/brelmot
# (or $BUILD_DIR/bin/brelmot).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MSG
run.sh: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so
the program could not show its window. Start run.sh from a desktop session
(a terminal of the desktop, or ssh -X), or run it on a virtual screen, where
nothing is seen: xvfb-run -a $build/bin/brelmot
run.sh: 没有显示器（未设置 DISPLAY 或 WAYLAND_DISPLAY），程序窗口无法显示。
请在桌面会话中运行，或用 xvfb-run -a $build/bin/brelmot 在虚拟屏幕上运行。
MSG
  exit 2
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DZQ_BUILD_TESTS=OFF
exec "$build/bin/brelmot"
