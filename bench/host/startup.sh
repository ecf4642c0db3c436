#!/usr/bin/env bash
# The program's start against a program that does nothing, linked with the same libraries
# (startup_baseline, built beside it):
#   baseline     startup_baseline
#   N help       program N --help
#   N headless   program N --headless with a script that quits at once: the start windows
#                are built and drawn, no 3D pane is made
# Several programs (a build of main and one of a branch) can be set side by side. Every run
# is a fresh process; the cases run in turn, round after round, the order flipped every
# other round. The table gives each case's minimum and median wall time and their ratios
# to the baseline's.
#
#   bench/host/startup.sh [-r ROUNDS] BASELINE PROGRAM [PROGRAM ...]
set -euo pipefail

rounds=40
while getopts "r:" opt; do
  case $opt in
    r) rounds=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { echo "usage: $0 [-r ROUNDS] BASELINE PROGRAM..." >&2; exit 2; }
baseline=$(realpath "$1")
shift
programs=()
for program in "$@"; do programs+=("$(realpath "$program")"); done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'quit\n' >"$work/quit.script"
cd "$work"

cases=(baseline)
for i in "${!programs[@]}"; do cases+=("$((i + 1))-help" "$((i + 1))-headless"); done
run_case() {
  case $1 in
    baseline) "$baseline" ;;
    *-help) "${programs[${1%%-*} - 1]}" --help ;;
    *-headless) env -u DISPLAY "${programs[${1%%-*} - 1]}" --headless --script quit.script ;;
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
reversed=()
for ((i = ${#cases[@]} - 1; i >= 0; --i)); do reversed+=("${cases[i]}"); done
for ((round = 0; round < rounds; ++round)); do
  if ((round % 2 == 0)); then order=("${cases[@]}"); else order=("${reversed[@]}"); fi
  for c in "${order[@]}"; do time_case "$c"; done
done

stat() {  # min and median in milliseconds
  sort -n "$work/$1.times" | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f\n", v[1] / 1000, m / 1000}'
}
echo "baseline: $baseline, $(ldd "$baseline" | wc -l) shared libraries"
for i in "${!programs[@]}"; do
  echo "program $((i + 1)): ${programs[i]}, $(ldd "${programs[i]}" | wc -l) shared libraries"
done
read -r base_min base_med < <(stat baseline)
printf '| case | min ms | median ms | min / baseline | median / baseline |\n|---|---:|---:|---:|---:|\n'
for c in "${cases[@]}"; do
  read -r min med < <(stat "$c")
  awk -v c="${c/-/ }" -v a="$min" -v b="$med" -v x="$base_min" -v y="$base_med" \
    'BEGIN {printf "| %s | %.1f | %.1f | %.2f | %.2f |\n", c, a, b, a / x, b / y}'
done
