#!/usr/bin/env bash
# fuzz.sh <fuzz-build-dir> <total-seconds> [target…]
# Runs the fuzz targets the build registered (fuzzers.txt), each from its seed corpus, and
# shares ONE budget among them: every target gets total / count seconds (at least 1), so a
# new target never lengthens the run. Without names, the targets marked "ci" run; named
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
echo "fuzzing ${#names[@]} target(s), $each s each (${total} s in all)"
status=0
for i in "${!names[@]}"; do
  name=${names[$i]}; corpus=${corpora[$i]}
  seeds=()
  if [ "$corpus" != - ]; then
    if [ ! -d "$corpus" ]; then
      echo "fuzz target $name: its seed corpus $corpus is missing"; status=1; continue
    fi
    seeds=("$corpus")
  fi
  work=$(mktemp -d)
  mkdir "$work/found"
  echo "fuzzing $name for $each s"
  # The first folder collects what the run finds (and is read again as the run goes on, so
  # the log stays out of it); the seed corpus is only read.
  if ! "$dir/$name" -max_total_time="$each" -timeout=25 -print_final_stats=0 \
       -artifact_prefix="$work/" "$work/found" "${seeds[@]}" >"$work/log" 2>&1; then
    echo "fuzz target $name failed:"; tail -60 "$work/log"; status=1
    # What it found is kept for a look: crash-*, leak-*, timeout-* files.
    mkdir -p "$dir/fuzz-artifacts/$name"
    find "$work" -maxdepth 1 -type f ! -name log -exec cp {} "$dir/fuzz-artifacts/$name/" \;
  else
    grep -E '^#[0-9]+.*DONE' "$work/log" | tail -1
  fi
  rm -rf "$work"
done
exit $status
