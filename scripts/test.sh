#!/usr/bin/env bash
# The whole test suite: set-up, then one build with clang in which every test and every fuzz
# target is compiled with AddressSanitizer + UndefinedBehaviorSanitizer (and the fuzzers'
# coverage instrumentation, which the tests carry too), a short run of every fuzz target,
# and every test under a virtual X display with leak checking. Ends with CTest's summary and
# the time each stage took.
#
# One build serves the tests and the fuzz targets, so the tree is compiled once: the
# optimised build that scripts/run.sh makes for users is not built here. Benchmarks and the
# tools no test runs stay out (Z_BENCH=OFF).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

jobs=$(nproc)
# Each test binary runs in a few shards of its cases rather than a process a case: the
# sanitizers' set-up alone costs more than most cases.
shards=4
# One fuzzing budget for all the targets together, shared out by fuzz.sh.
fuzz_seconds=${Z_FUZZ_SECONDS:-300}
build=build-check
status=0

# Each stage prints its wall and CPU time when it ends, and again in a table at the end.
declare -a stage_lines=()
TIMEFORMAT='%R %U %S'
stage() {
  local name=$1; shift
  echo "== $name"
  local result=0 times real user sys
  { times=$( { time "$@" 1>&3 2>&4; } 2>&1 ); } 3>&1 4>&2 || result=$?
  # `time` reports on standard error after the command's own output, as its last line.
  times=${times##*$'\n'}
  read -r real user sys <<<"$times"
  local line
  line=$(awk -v n="$name" -v r="$real" -v u="$user" -v s="$sys" -v f="$result" \
    'BEGIN { printf "%-30s %6.0f s wall %7.0f s CPU%s", n, r, u + s, (f ? "  (failed)" : "") }')
  echo "== $line"
  stage_lines+=("$line")
  return $result
}

# The leak checker does not follow __tls_get_addr: the sanitizer runtime of clang 14 misreads
# the dynamic TLS of the libraries the program opens at run time (the GL libraries of the first
# 3D pane) under glibc 2.36, and its thread tracer then crashed now and then as such a process
# ended. What those libraries keep in their thread-local storage is theirs.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The software GL rasteriser draws in the calling thread: its worker threads, still winding
# down when a program with a 3D pane ends, could crash the leak checker's thread tracer.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}

build_all() {
  # -O1 with line tables only: the sanitizers' usual level, a quarter less to compile than
  # full debug information and still a file and line in every report; the test files
  # themselves at -O0, a third cheaper to compile. lld links the test binaries in a
  # fraction of the time of the default linker.
  CC=clang CXX=clang++ scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
    -DZ_TEST_FLAGS=-O0 -DZ_SANITIZE=ON -DZ_FUZZ=ON -DZ_BENCH=OFF -DZ_WERROR=ON \
    -DZ_TEST_SHARDS="$shards"
}

# CTest's progress lines without the dots that pad each name; a failing test's output in full.
ctest_run() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --output-on-failure --test-output-size-failed 10000000 "$@" \
    | sed -u -E '/^ *[0-9]+\/[0-9]+ Test +#/{s/ \.{2,} */ /; s/ {2,}/ /g; s/^ +//}'
}

stage "set-up" "$root/scripts/setup.sh"
stage "build (clang, sanitizers)" build_all
stage "fuzzing, ${fuzz_seconds} s shared" scripts/fuzz.sh "$build" "$fuzz_seconds" || status=1
stage "tests" ctest_run --test-dir "$build" -j "$jobs" -LE display || status=1
# The tests that drive the program's real window time its gestures by the clock: they carry
# the label "display" and run one at a time after the rest, so that a loaded machine does
# not stretch them.
stage "tests on the display" ctest_run --test-dir "$build" -j 1 -L display || status=1

echo "== time by stage"
printf '%s\n' "${stage_lines[@]}"
exit $status
