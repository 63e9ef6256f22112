#!/usr/bin/env bash
# Starts the program in the folder run/ at the top of the sources, which git
# ignores and which neither a build nor `make clean` removes: the evaluation
# file "Evaluaties.rp", the log "Zav.log" and, by default, the parameter
# files and reports the user saves (the file dialogs open in the program's
# folder) stay there.
#
# Before the start, the program and its data and help files are copied
# there from the build's runtime directory, each only when it differs from
# the copy already there (a new file is moved into place whole, so a
# program still running from the folder keeps working); nothing else in the
# folder is touched. The program finds its two libraries in the build.
set -eu
build=${1:-build}
bin="$build/bin"
run="$(cd "$(dirname "$0")/.." && pwd)/run"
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
mkdir -p "$run"
for f in Zav Zav.wgh Zav.knw Zav.knd Zav.eve Zav.hlp; do
  if [ ! -f "$bin/$f" ]; then
    echo "The file $bin/$f is missing: build the data files first (make build)." >&2
    exit 1
  fi
  if ! cmp -s "$bin/$f" "$run/$f"; then
    cp -p "$bin/$f" "$run/.$f.new"
    mv -f "$run/.$f.new" "$run/$f"
  fi
done
cd "$run"
exec ./Zav "${@:2}"
