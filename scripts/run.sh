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
cd "$bin"
exec ./Zav "${@:2}"
