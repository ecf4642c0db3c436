#!/usr/bin/env bash
# Set-up, build, then start the program (in an SDL window on the desktop's display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -x build/application/zidarereri ]; then
  exec build/application/zidarereri "$@"
fi
echo "The program itself is not built yet; running what exists: the expression calculator."
exec build/tools/exprcalc "$@"
