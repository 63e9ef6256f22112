#!/usr/bin/env bash
# What a user waits for after a click in the main window, under Xvfb: from a
# real click (through the X server's test extension) to the last picture the
# window puts on the screen, median of ROUNDS. Prints side by side
#   - a full computation against a switch back to the input panel;
#   - a language switch with 10^5 event types against one with 24, once the
#     names are sorted (the switch back, right after a window's first
#     switch), both in windows in the same state;
#   - on a line of its own, that first switch of a window, to the language
#     whose names are not sorted yet, with 10^5 event types against 24.
#
#   bench/interaction/bench_interaction.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR (default: build) provides the program's data files and the
# benchmark, which the script builds there first. Settings, working
# directory and the generated event-type files live in a scratch directory
# of this run. Needs xvfb, xauth and libxtst6 (./scripts/deps.sh --with-x).
set -eu

build=$(realpath "${1:-build}")
runs=${2:-10}

if [ -z "${ZAV_INTERACTION_UNDER_XVFB:-}" ]; then
  cmake --build "$build" --target bench_interaction zav_data >&2
  export ZAV_INTERACTION_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zav-bench-interaction.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# The computation library reads the weights in the folder it is loaded in.
cd "$build/bin"
./bench_interaction "$scratch" "$runs"
