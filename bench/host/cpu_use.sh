#!/usr/bin/env bash
# The share of a core the program takes in its SDL window on an X server of its own (Xvfb),
# read from /proc/<pid>/stat (user + system time) over a span of seconds:
#   idle        the two windows it opens at start, nothing touched
#   graphs      idle with the graph window open (its 3D panes, one of them spinning)
#   band        the button held still in a 2D pane after drawing a rubber band
#   axis        the button held still on the 2D pane's x axis
#   press3d     the button held still in the demonstration 3D pane (past 80 ticks the press
#               becomes a drag of the pane's picture, followed while the button stays down)
# Each program named runs every case in a fresh process, round after round, in turn, and
# the table gives each one's minimum and median.
#
#   bench/host/cpu_use.sh [-s SECONDS] [-r ROUNDS] [-c "idle band ..."] PROGRAM [PROGRAM ...]
set -euo pipefail

seconds=10
rounds=3
cases="idle graphs band axis press3d"
while getopts "s:r:c:" opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    r) rounds=$OPTARG ;;
    c) cases=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-s SECONDS] [-r ROUNDS] [-c CASES] PROGRAM..." >&2; exit 2; }
programs_given=()
for program in "$@"; do programs_given+=("$(realpath "$program")"); done
set -- "${programs_given[@]}"
for tool in Xvfb xdotool; do
  command -v $tool > /dev/null || { echo "$tool is needed" >&2; exit 2; }
done

ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
xvfb=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2> /dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cpu_ticks() {  # user + system ticks of a process
  local rest
  rest=$(sed 's/^.*) //' "/proc/$1/stat")
  set -- $rest
  echo $((${12} + ${13}))
}

start_x() {
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2> /dev/null & echo "pid $!")
  read -r _ xvfb <&3
  read -r number <&3
  export DISPLAY=":$number"
}

stop_x() {
  kill "$xvfb" 2> /dev/null || true
  wait "$xvfb" 2> /dev/null || true
  xvfb=""
  exec 3<&-
}

window_of() {  # the program's window, once it shows
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --pid "$1" --onlyvisible --name zidarereri 2> /dev/null | head -1) || true
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}

# One case in a fresh program: prints the share of a core in percent.
run_case() {
  local program=$1 kind=$2
  start_x
  (cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/config" exec "$program" > /dev/null 2>&1) &
  program_pid=$!
  local w
  w=$(window_of "$program_pid")
  [ -n "$w" ] || { echo "no window" >&2; kill -9 "$program_pid"; stop_x; echo nan; return; }
  sleep 2
  move() { xdotool mousemove --window "$w" "$1" "$2"; }
  if [ "$kind" != idle ]; then
    move 1100 760
    xdotool key --window "$w" ctrl+n
    sleep 3
  fi
  case $kind in
    band) move 60 100; xdotool mousedown 1; for i in 1 2 3 4 5; do move $((60 + 20 * i)) $((100 + 20 * i)); sleep 0.05; done ;;
    axis) move 70 228; xdotool mousedown 1; for i in 1 2 3; do move $((70 + 10 * i)) 228; sleep 0.05; done ;;
    press3d) move 166 420; xdotool mousedown 1; for i in 1 2 3; do move 166 $((420 + 10 * i)); sleep 0.05; done ;;
  esac
  sleep 1
  local t0 t1
  t0=$(cpu_ticks "$program_pid")
  sleep "$seconds"
  t1=$(cpu_ticks "$program_pid")
  [ "$kind" = idle ] || [ "$kind" = graphs ] || xdotool mouseup 1
  kill -9 "$program_pid" 2> /dev/null || true
  wait "$program_pid" 2> /dev/null || true
  program_pid=""
  stop_x
  awk -v d=$((t1 - t0)) -v hz="$ticks" -v s="$seconds" 'BEGIN { printf "%.2f\n", 100 * d / hz / s }'
}

declare -A results
for ((round = 0; round < rounds; ++round)); do
  programs=("$@")
  # Every other round the other way round.
  if ((round % 2)); then
    programs=()
    for ((k = $#; k >= 1; --k)); do programs+=("${!k}"); done
  fi
  for kind in $cases; do
    for program in "${programs[@]}"; do
      results["$program|$kind"]+="$(run_case "$program" "$kind") "
    done
  done
done

stats() {  # min and median of a list of numbers
  tr ' ' '\n' <<< "$1" | grep -v '^$' | sort -g |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
           printf "%7.2f %7.2f", v[1], m }'
}

echo "share of a core (%), $rounds rounds of $seconds s, min and median; load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-10s" case
for program in "$@"; do printf " | %-15s" "$(basename "$(dirname "$(dirname "$program")")")"; done
echo
for kind in $cases; do
  printf "%-10s" "$kind"
  for program in "$@"; do printf " | %s" "$(stats "${results["$program|$kind"]}")"; done
  echo
done
