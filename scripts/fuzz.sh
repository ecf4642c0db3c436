#!/usr/bin/env bash
# fuzz.sh <fuzz-build-dir> <seconds>: runs each fuzz target for the given time, starting
# from its seed corpus. Any crash, leak or sanitizer report fails the run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; seconds=$2
list="$dir/fuzzers.txt"
[ -s "$list" ] || { echo "no fuzz targets"; exit 0; }
status=0
while read -r name corpus; do
  [ -n "$name" ] || continue
  work=$(mktemp -d)
  seeds=()
  [ -n "${corpus:-}" ] && [ -d "$root/$corpus" ] && seeds=("$root/$corpus")
  echo "fuzzing $name for $seconds s"
  if ! "$dir/$name" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="$work/" \
       "$work" "${seeds[@]}" >"$work/log" 2>&1; then
    echo "fuzz target $name failed:"; tail -60 "$work/log"; status=1
  else
    grep -E '^#[0-9]+.*DONE' "$work/log" | tail -1
  fi
  rm -rf "$work"
done <"$list"
exit $status
