#!/usr/bin/env bash
# fuzz.sh <fuzz-build-dir> <total-seconds> [target…]
# Runs the fuzz targets the build registered (fuzzers.txt), each from its seed corpus, and
# shares ONE budget among them: every target gets total / count seconds (at least 1), so a
# new target never lengthens the run. Targets run side by side, as many at once as the
# machine has cores (Z_FUZZ_JOBS overrides), each on one core for its own share, so the
# wall time is the budget divided by the cores while every target fuzzes as long. Without names, the targets marked "ci" run; named
# targets run whatever their mark. Any crash, leak, timeout or sanitizer report fails the
# run, and so does a registered seed corpus that is missing. What a failing target found is
# kept in <fuzz-build-dir>/fuzz-artifacts/<target>/.
set -uo pipefail
dir=${1:?usage: fuzz.sh <fuzz-build-dir> <total-seconds> [target…]}
total=${2:?usage: fuzz.sh <fuzz-build-dir> <total-seconds> [target…]}
shift 2
list="$dir/fuzzers.txt"
[ -s "$list" ] || { echo "no fuzz targets"; exit 0; }

names=(); corpora=()
while IFS=$'\t' read -r name corpus run; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ]; then
    wanted=0
    for n in "$@"; do [ "$n" = "$name" ] && wanted=1; done
    [ $wanted = 1 ] || continue
  elif [ "${run:-ci}" != ci ]; then
    echo "skipping $name (not in the CI run; see its CMakeLists.txt)"
    continue
  fi
  names+=("$name"); corpora+=("${corpus:--}")
done <"$list"
[ ${#names[@]} -gt 0 ] || { echo "no fuzz targets to run"; exit 0; }

each=$(( total / ${#names[@]} ))
[ "$each" -ge 1 ] || each=1
parallel=${Z_FUZZ_JOBS:-$(nproc)}
[ "$parallel" -ge 1 ] || parallel=1
echo "fuzzing ${#names[@]} target(s), $each s each (${total} s in all), $parallel at a time"
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One target: its own folder for what the run finds (read again as the run goes on, so the
# log stays out of it), the seed corpus only read. Exits non-zero when the target failed.
fuzz_one() {
  local i=$1 name=${names[$1]} corpus=${corpora[$1]} dirw="$work/$1"
  local seeds=()
  mkdir -p "$dirw/found"
  if [ "$corpus" != - ]; then
    if [ ! -d "$corpus" ]; then
      echo "fuzz target $name: its seed corpus $corpus is missing" >"$dirw/log"
      return 1
    fi
    seeds=("$corpus")
  fi
  "$dir/$name" -max_total_time="$each" -timeout=25 -print_final_stats=0 \
    -artifact_prefix="$dirw/" "$dirw/found" "${seeds[@]}" >"$dirw/log" 2>&1
}

# What a finished target printed: its last progress line, or the end of its log and what it
# found (crash-*, leak-*, timeout-* files, kept in <fuzz-build-dir>/fuzz-artifacts/<target>/).
report() {
  local i=$1 rc=$2 name=${names[$1]} dirw="$work/$1"
  if [ "$rc" -ne 0 ]; then
    echo "fuzz target $name failed:"; tail -60 "$dirw/log"
    mkdir -p "$dir/fuzz-artifacts/$name"
    find "$dirw" -maxdepth 1 -type f ! -name log -exec cp {} "$dir/fuzz-artifacts/$name/" \;
    return 1
  fi
  echo "$name: $(grep -E '^#[0-9]+.*DONE' "$dirw/log" | tail -1)"
}

declare -A running=()   # pid -> target index
for i in "${!names[@]}"; do
  while [ ${#running[@]} -ge "$parallel" ]; do
    wait -n -p done_pid "${!running[@]}"; rc=$?
    report "${running[$done_pid]}" "$rc" || status=1
    unset "running[$done_pid]"
  done
  echo "fuzzing ${names[$i]} for $each s"
  fuzz_one "$i" &
  running[$!]=$i
done
while [ ${#running[@]} -gt 0 ]; do
  wait -n -p done_pid "${!running[@]}"; rc=$?
  report "${running[$done_pid]}" "$rc" || status=1
  unset "running[$done_pid]"
done
exit $status
