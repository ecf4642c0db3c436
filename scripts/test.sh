#!/usr/bin/env bash
# The whole test suite: set-up, then the normal build and the AddressSanitizer +
# UndefinedBehaviorSanitizer build, each run under a virtual X display, plus a short run
# of every fuzz target. Ends with CTest's summary of the sanitizer build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"

jobs=$(nproc)
# One fuzzing budget for all the targets together, shared out by fuzz.sh.
fuzz_seconds=${Z_FUZZ_SECONDS:-300}
status=0

echo "== normal build"
scripts/build.sh build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZ_WERROR=ON
echo "== sanitizer build"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DZ_SANITIZE=ON -DZ_WERROR=ON -DZ_BENCH=OFF
echo "== fuzz build"
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZ_FUZZ=ON -DZ_SANITIZE=ON -DZ_TESTS=OFF -DZ_BENCH=OFF

echo "== fuzzing, ${fuzz_seconds} s for all the targets"
scripts/fuzz.sh build-fuzz "$fuzz_seconds" || status=1

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The tests that drive the program's real window time its gestures by the clock: they run
# one at a time after the rest, so that a loaded machine does not stretch them.
display_tests='^(DesktopWindow|DesktopWithoutDisplay|EditFieldsDesktopTest|GalleryProgramOnDisplay|ProgramOnDisplay|ScriptsMenuDisplayTest|ToolbarDesktopTest|XdndDragTest|SDLHostTest)\.'
# CTest's progress lines without the dots that pad each name; a failing test's output in full.
ctest_run() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --output-on-failure --test-output-size-failed 10000000 "$@" \
    | sed -u -E '/^ *[0-9]+\/[0-9]+ Test +#/{s/ \.{2,} */ /; s/ {2,}/ /g; s/^ +//}'
}
run_tests() {
  local result=0
  ctest_run --test-dir "$1" -j "$jobs" -E "$display_tests" || result=1
  ctest_run --test-dir "$1" -j 1 -R "$display_tests" || result=1
  return $result
}
echo "== tests, normal build"
run_tests build-test || status=1
echo "== tests, sanitizer build"
run_tests build-asan || status=1
exit $status
