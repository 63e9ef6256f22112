#!/usr/bin/env bash
# Start-up time of the program Zav against two floors, minimal Qt Widgets
# programs of the main window's size: an empty QMainWindow, and one with a
# label and a push button (text and a styled control in its first frame).
# From exec to the first picture of a window on the X server, under Xvfb,
# median of RUNS interleaved runs; prints each floor with what it shows and
# Zav's ratio to each.
#
#   bench/startup/bench_startup.sh [BUILD_DIR] [RUNS] [OTHER_BUILD_DIR]
#
# BUILD_DIR (default: build) provides the program, the floor programs and
# the probe; the script builds them there first. With OTHER_BUILD_DIR the Zav
# of that build (for instance an older version) runs in the same rounds.
#
# How "shown" is seen: startup_launch notes the time and execs the program
# with first_frame_probe preloaded; the probe catches the first image the
# program's xcb platform plugin puts into a drawable, waits for the server to
# have handled it, prints the elapsed milliseconds and ends the process. All
# programs are measured through the same path. Each program starts in the
# directory of its data files, with settings and working directory in a
# scratch directory of this run; one warm-up run of each is not counted.
# Every start, warm-ups included, waits a pause after the previous one (see
# `settle` below).
set -eu

build=$(realpath "${1:-build}")
runs=${2:-10}
other=${3:-}
[ -n "$other" ] && other=$(realpath "$other")

if [ -z "${ZAV_STARTUP_UNDER_XVFB:-}" ]; then
  cmake --build "$build" --target Zav zav_data bench_minimal_window bench_label_button_window \
    bench_startup_launch bench_first_frame_probe >&2
  # Without its data files a program stops at a message instead of starting.
  if [ -n "$other" ]; then
    for f in Zav Zav.wgh Zav.knw Zav.eve; do
      [ -e "$other/bin/$f" ] || { echo "no $other/bin/$f (build its targets Zav and zav_data)" >&2; exit 1; }
    done
  fi
  export ZAV_STARTUP_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" "$other"
fi

launch="$build/bin/bench_startup_launch"
probe="$build/bin/libbench_first_frame_probe.so"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zav-bench-startup.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# The floors, then the programs measured against them.
floors=(minimal labelled)
names=(minimal labelled Zav)
declare -A dir=([minimal]="$build/bin" [labelled]="$build/bin" [Zav]="$build/bin")
declare -A prog=([minimal]="$build/bin/bench_minimal_window"
  [labelled]="$build/bin/bench_label_button_window" [Zav]="$build/bin/Zav")
declare -A shows=([minimal]="an empty window" [labelled]="a label and a button")
if [ -n "$other" ]; then
  names+=(other)
  dir[other]="$other/bin"
  prog[other]="$other/bin/Zav"
fi

# A start right after the previous program ended shares the machine with
# the end of that program (the X server dropping its window and pictures,
# the kernel its memory). Measured that way the floors, whose starts are
# short, lose a larger share than Zav and the ratios come out too small: a
# user does not start the program the moment another one has closed. So
# each start first waits this many seconds, a plain pause rather than a
# check of the machine's load, which other work on the machine would keep
# high anyway.
settle=1

# One start, after the pause; prints the milliseconds to the first frame.
start() {
  local name=$1 ms
  sleep "$settle"
  ms=$(cd "${dir[$name]}" && timeout 60 "$launch" "$probe" "${prog[$name]}" </dev/null 2>/dev/null) || true
  if [ -z "$ms" ]; then
    echo "bench_startup: $name showed no window" >&2
    exit 1
  fi
  echo "$ms"
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for name in "${names[@]}"; do start "$name" >/dev/null; done # warm-up
declare -A times
count=${#names[@]}
for ((i = 0; i < runs; i++)); do
  # Interleaved, each round starting with another program.
  for ((j = 0; j < count; j++)); do
    name=${names[$(((i + j) % count))]}
    times[$name]+="$(start "$name") "
  done
done

median_of() {
  echo "${times[$1]}" | tr ' ' '\n' | grep . | median
}

echo "runs: $runs (median ms from exec to the first frame, ${settle} s pause before each start)"
declare -A floor_ms
for name in "${floors[@]}"; do
  floor_ms[$name]=$(median_of "$name")
  printf "%-8s %9.1f ms   floor: %s   all: %s\n" "$name" "${floor_ms[$name]}" "${shows[$name]}" \
    "${times[$name]}"
done
for name in "${names[@]:${#floors[@]}}"; do
  m=$(median_of "$name")
  label=$name
  [ "$name" = other ] && label="Zav ($other)"
  ratios=""
  for f in "${floors[@]}"; do
    ratios+=$(awk -v a="$m" -v b="${floor_ms[$f]}" -v s="${shows[$f]}" \
      'BEGIN { printf "   %.2fx %s", a / b, s }')
  done
  printf "%-8s %9.1f ms%s   all: %s\n" "$label" "$m" "$ratios" "${times[$name]}"
done
