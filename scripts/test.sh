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
# CTest's progress lines without the dots that pad each name; a failing test's output in full.
run_tests() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$1" -j "$jobs" --output-on-failure --test-output-size-failed 10000000 \
    | sed -u -E '/^ *[0-9]+\/[0-9]+ Test +#/{s/ \.{2,} */ /; s/ {2,}/ /g; s/^ +//}'
}
echo "== tests, normal build"
run_tests build-test || status=1
echo "== tests, sanitizer build"
run_tests build-asan || status=1
exit $status
