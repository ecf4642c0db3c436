#!/usr/bin/env bash
# check_gl_linkage.sh PROGRAM...: fails when a program would load OSMesa, LLVM, GLUT or libGL
# at its start, or would take a gl*, glut* or OSMesa* function from a shared library at
# start instead of from its own functions that open the library at first use
# (toolbox/agl/GLTrampolines.cpp; a function missing from GLFunctions.def shows here when
# some other library linked in provides it, and otherwise does not link at all).
set -euo pipefail
status=0
for program in "$@"; do
  loaded=$(ldd "$program" | grep -E -o '\b(libOSMesa|libLLVM|libglut|libGL|libglapi)[^ ]*' |
           sort -u | tr '\n' ' ' || true)
  if [ -n "$loaded" ]; then
    echo "$program loads at its start: $loaded"
    status=1
  fi
  imported=$(nm -D --undefined-only "$program" | awk '{print $NF}' |
             grep -E '^(gl|glu|glut|OSMesa)[A-Z]' | tr '\n' ' ' || true)
  if [ -n "$imported" ]; then
    echo "$program takes these from a library linked at build time: $imported"
    status=1
  fi
  own=$(nm --defined-only "$program" | awk '$2 == "T" {print $3}' |
        grep -c -E '^(gl|glut|OSMesa)[A-Z]' || true)
  if [ "$own" -eq 0 ]; then
    echo "$program defines none of the OpenGL functions: not a program that draws in 3D?"
    status=1
  fi
done
[ $status -eq 0 ] && echo "OpenGL libraries load at first use in: $*"
exit $status
