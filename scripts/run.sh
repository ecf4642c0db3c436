#!/usr/bin/env bash
# Set-up, build, then start the program in an SDL window on the desktop's display. Without a
# display the program runs headless instead, playing scripts/demo.script (a graph window,
# a screenshot, quit), and the screenshots land in build/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
# Only the program and its resource file: the tests and benchmarks have their own command.
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -- zidarereri resource_file
program="$root/build/application/zidarereri"
if [ ! -x "$program" ]; then
  echo "The program was not built: see the build output above." >&2
  exit 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

shots="$root/build/screenshots"
mkdir -p "$shots"
echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
echo "Running the program headless with scripts/demo.script instead."
cd "$shots"
# A virtual X display, when there is one, lets the 3D demonstration scene draw its torus.
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a "$program" --headless --script "$root/scripts/demo.script" "$@"
else
  "$program" --headless --script "$root/scripts/demo.script" "$@"
fi
echo "Screenshots are in $shots:"
ls -1 "$shots"/*.png
