#!/usr/bin/env bash
# Start-up time of the program Zav against a minimal Qt Widgets program that
# shows an empty QMainWindow: from exec to the first picture of a window on
# the X server, under Xvfb, median of RUNS interleaved runs; prints the ratio.
#
#   bench/startup/bench_startup.sh [BUILD_DIR] [RUNS] [OTHER_BUILD_DIR]
#
# BUILD_DIR (default: build) provides the program, the minimal program and
# the probe; the script builds them there first. With OTHER_BUILD_DIR the Zav
# of that build (for instance an older version) runs in the same rounds.
#
# How "shown" is seen: startup_launch notes the time and execs the program
# with first_frame_probe preloaded; the probe catches the first image the
# program's xcb platform plugin puts into a drawable, waits for the server to
# have handled it, prints the elapsed milliseconds and ends the process. Both
# programs are measured through the same path. Each program starts in the
# directory of its data files, with settings and working directory in a
# scratch directory of this run; one warm-up run of each is not counted.
set -eu

build=$(realpath "${1:-build}")
runs=${2:-10}
other=${3:-}
[ -n "$other" ] && other=$(realpath "$other")

if [ -z "${ZAV_STARTUP_UNDER_XVFB:-}" ]; then
  cmake --build "$build" --target Zav zav_data bench_minimal_window bench_startup_launch \
    bench_first_frame_probe >&2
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
minimal="$build/bin/bench_minimal_window"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zav-bench-startup.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# name -> "directory program"
names=(minimal Zav)
declare -A dir=([minimal]="$build/bin" [Zav]="$build/bin")
declare -A prog=([minimal]="$minimal" [Zav]="$build/bin/Zav")
if [ -n "$other" ]; then
  names+=(other)
  dir[other]="$other/bin"
  prog[other]="$other/bin/Zav"
fi

# One start; prints the milliseconds to the first frame.
start() {
  local name=$1 ms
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

m_min=$(echo "${times[minimal]}" | tr ' ' '\n' | grep . | median)
echo "runs: $runs (median ms from exec to the first frame)"
printf "%-8s %9.1f ms   all: %s\n" minimal "$m_min" "${times[minimal]}"
for name in "${names[@]:1}"; do
  m=$(echo "${times[$name]}" | tr ' ' '\n' | grep . | median)
  label=$name
  [ "$name" = other ] && label="Zav ($other)"
  printf "%-8s %9.1f ms   ratio to minimal %.2f   all: %s\n" "$label" "$m" \
    "$(awk -v a="$m" -v b="$m_min" 'BEGIN { print a / b }')" "${times[$name]}"
done
