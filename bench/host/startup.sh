#!/usr/bin/env bash
# The program's start against a program that does nothing, linked with the same libraries
# (startup_baseline, built beside it):
#   baseline   startup_baseline
#   help       PROGRAM --help
#   headless   PROGRAM --headless with a script that quits at once: the start windows are
#              built and drawn, no 3D pane is made
# Every run is a fresh process; the cases run in turn, round after round, the order flipped
# every other round. The table gives each case's minimum and median wall time and their
# ratios to the baseline's.
#
#   bench/host/startup.sh [-r ROUNDS] PROGRAM BASELINE
set -euo pipefail

rounds=40
while getopts "r:" opt; do
  case $opt in
    r) rounds=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { echo "usage: $0 [-r ROUNDS] PROGRAM BASELINE" >&2; exit 2; }
program=$(realpath "$1")
baseline=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'quit\n' >"$work/quit.script"
cd "$work"

cases=(baseline help headless)
run_case() {
  case $1 in
    baseline) "$baseline" ;;
    help) "$program" --help ;;
    headless) env -u DISPLAY "$program" --headless --script quit.script ;;
  esac
}

# Microseconds of wall time of one run, appended to the case's file.
time_case() {
  local start end
  start=${EPOCHREALTIME/./}
  run_case "$1" >/dev/null 2>&1 || { echo "$1 failed" >&2; exit 1; }
  end=${EPOCHREALTIME/./}
  echo $((end - start)) >>"$work/$1.times"
}

for c in "${cases[@]}"; do run_case "$c" >/dev/null 2>&1; done  # page cache warm
for ((round = 0; round < rounds; ++round)); do
  if ((round % 2 == 0)); then order=("${cases[@]}"); else order=(headless help baseline); fi
  for c in "${order[@]}"; do time_case "$c"; done
done

stat() {  # min and median in milliseconds
  sort -n "$work/$1.times" | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f\n", v[1] / 1000, m / 1000}'
}
read -r base_min base_med < <(stat baseline)
echo "shared libraries mapped: program $(ldd "$program" | wc -l), baseline $(ldd "$baseline" | wc -l)"
printf '| case | min ms | median ms | min / baseline | median / baseline |\n|---|---:|---:|---:|---:|\n'
for c in "${cases[@]}"; do
  read -r min med < <(stat "$c")
  awk -v c="$c" -v a="$min" -v b="$med" -v x="$base_min" -v y="$base_med" \
    'BEGIN {printf "| %s | %.1f | %.1f | %.2f | %.2f |\n", c, a, b, a / x, b / y}'
done
