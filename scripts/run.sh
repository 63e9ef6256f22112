#!/usr/bin/env bash
# Starts the program from the build's runtime directory, where the build put
# the sample data files, so the program finds them in its current directory.
set -eu
build=${1:-build}
bin="$build/bin"
if [ ! -x "$bin/Zav" ]; then
  echo "The program $bin/Zav is missing: build it first (make build)." >&2
  exit 1
fi
# The program is a window: without a display (and without a Qt platform
# chosen by hand, such as QT_QPA_PLATFORM=offscreen) it cannot start.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: Zav opens a window, so start it in a desktop session" >&2
  echo "(or under xvfb-run for a virtual one)." >&2
  exit 1
fi
cd "$bin"
exec ./Zav "${@:2}"
