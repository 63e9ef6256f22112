#!/usr/bin/env bash
# Installs what is missing (scripts/deps.sh --with-sanitizers), builds the
# fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for a fixed time, starting
# from the corpus committed in tests/fuzz/corpus/<target>/ and from seeds cut
# from the sample data files that the same build makes.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 20); TARGETs by name (weights, knowledge, ...;
# default all). Any finding fails the run: a crash, a sanitizer report, a
# broken rule, a leak, an input that takes more than 10 s or 2 GB. The input
# that caused it is kept in <build>/fuzz-findings/<target>/; replay it with
#   <build>/fuzz/fuzz_<target> <file>
# The corpus grows in <build>/fuzz-corpus/<target>/ and is kept between runs.
# Environment: ZAV_FUZZ_BUILD (build directory, default build-fuzz),
# ZAV_FUZZ_CXX (compiler, default clang++-14), JOBS (build jobs, default nproc).
set -eu
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-20}
[ $# -gt 0 ] && shift
all=(weights knowledge date_file parameter_file event_types help_file settings report_file
     short_strings str_to_int format_real)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

build=${ZAV_FUZZ_BUILD:-build-fuzz}
case $build in /*) ;; *) build=$root/$build ;; esac
cxx=${ZAV_FUZZ_CXX:-clang++-14}

bash "$root/scripts/deps.sh" --with-sanitizers
echo "== fuzz build: $cxx, ZAV_FUZZ=ON, in $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DZAV_FUZZ=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target zav_fuzz zav_data

# Seeds from the sample data as this build made it: each data file whole and
# in pieces (a record, a torn record), and a parameter record made of a
# knowledge-base record's answers and strings.
data=$build/bin
seeds=$build/fuzz-seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{weights,knowledge,date_file,parameter_file,event_types,help_file,short_strings}
parameter_record() { # the record's answers, an empty type text, its four strings
  { head -c 252 "$1"; head -c 25 /dev/zero; tail -c +373 "$1" | head -c 68; head -c 3 /dev/zero; }
}
head -c 440 "$data/Zav.knw" >"$seeds/first.knw"
parameter_record "$seeds/first.knw" >"$seeds/parameter_file/first-event.mss"
cp "$data/Zav.wgh" "$seeds/weights/"
{ cat "$data/Zav.wgh" "$seeds/parameter_file/first-event.mss"; printf '\003'; } >"$seeds/weights/with-event"
cp "$data/Zav.knw" "$seeds/knowledge/"
head -c 1000 "$data/Zav.knw" >"$seeds/knowledge/torn.knw"
cp "$data/Zav.knd" "$seeds/date_file/"
cp "$data/Zav.eve" "$seeds/event_types/"
head -c 100 "$data/Zav.eve" >"$seeds/event_types/torn.eve"
cp "$data/Zav.hlp" "$seeds/help_file/"
cp "$seeds/first.knw" "$seeds/short_strings/"
rm "$seeds/first.knw"

# Every run in a scratch directory of its own, with its own settings and
# cache directories, under one regional setting. The targets that take a
# file write one per input: in memory where the machine has room for it.
tmp=${TMPDIR:-/tmp}
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
scratch=$(mktemp -d "$tmp/zavfuzz-run.XXXXXX")
export TMPDIR=$scratch
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch
export LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE= QT_QPA_PLATFORM=offscreen
symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1
# As for the tests of a sanitized build (see CMakeLists.txt).
export ASAN_OPTIONS=intercept_tls_get_addr=0

passed=0
failed=()
for t in "${targets[@]}"; do
  program=$build/fuzz/fuzz_$t
  [ -x "$program" ] || { echo "no fuzz target '$t' (known: ${all[*]})"; exit 2; }
  corpus=$build/fuzz-corpus/$t
  findings=$build/fuzz-findings/$t
  mkdir -p "$corpus" "$findings" "$scratch/work"
  log=$build/fuzz-findings/$t.log
  echo "== fuzz $t: ${seconds} s"
  status=0
  # New inputs go to the first directory; the others are only read.
  inputs=("$corpus" "$root/tests/fuzz/corpus/$t")
  [ -d "$seeds/$t" ] && inputs+=("$seeds/$t")
  (cd "$scratch/work" &&
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "${inputs[@]}") >"$log" 2>&1 || status=$?
  if [ $status -eq 0 ]; then
    # The start, the last coverage line and the totals.
    grep -E '^INFO: seed corpus|^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$log" | sed 's/^/   /'
    echo "   fuzz $t: passed"
    passed=$((passed + 1))
  else
    cat "$log"
    echo "   fuzz $t: FAILED (exit $status); input kept in $findings/"
    failed+=("$t")
  fi
done

echo "fuzz: $passed passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ] || { echo "failed targets: ${failed[*]}"; exit 1; }
