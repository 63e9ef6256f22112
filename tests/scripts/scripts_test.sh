#!/usr/bin/env bash
# scripts_test.sh SOURCE_DIR: the start script of `make run` starts the
# program in run/ at the top of the sources, copies the program, the data
# files and the help file there from the build only when they differ, and
# leaves everything else in that folder alone; `make build` and `make test`
# reuse a configured build tree instead of configuring it again.
set -eu
src=$1
t=$(mktemp -d "${TMPDIR:-/tmp}/zav-scripts-test.XXXXXX")
trap 'rm -rf "$t"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A source tree with the start script, and a build whose program only says
# where it runs and with which arguments.
mkdir -p "$t/top/scripts" "$t/build/bin"
cp "$src/scripts/run.sh" "$t/top/scripts/"
printf '#!/bin/sh\necho "$(pwd) $*"\n' >"$t/build/bin/Zav"
chmod +x "$t/build/bin/Zav"
files="Zav.wgh Zav.knw Zav.knd Zav.eve Zav.hlp"
for f in $files; do echo "$f 1" >"$t/build/bin/$f"; done
start() { (cd "$t/top" && QT_QPA_PLATFORM=offscreen scripts/run.sh "$t/build" "$@"); }

[ "$(start test)" = "$t/top/run test" ] || fail "the program did not start in run/: $(start test)"
for f in Zav $files; do
  cmp -s "$t/build/bin/$f" "$t/top/run/$f" || fail "$f was not copied into run/"
done

# What the program and the user wrote there stays; a file that is the same
# in the build is not written again; one that changed is replaced.
echo "evaluations" >"$t/top/run/Evaluaties.rp"
echo "log" >"$t/top/run/Zav.log"
echo "answers" >"$t/top/run/cup.mss"
same=$(stat -c %i:%Y "$t/top/run/Zav.knw")
echo "Zav.eve 2" >"$t/build/bin/Zav.eve"
sleep 1
start >/dev/null
[ "$(cat "$t/top/run/Evaluaties.rp")" = evaluations ] || fail "Evaluaties.rp changed"
[ "$(cat "$t/top/run/Zav.log")" = log ] || fail "Zav.log changed"
[ "$(cat "$t/top/run/cup.mss")" = answers ] || fail "a saved file changed"
[ "$(stat -c %i:%Y "$t/top/run/Zav.knw")" = "$same" ] || fail "an unchanged Zav.knw was copied again"
[ "$(cat "$t/top/run/Zav.eve")" = "Zav.eve 2" ] || fail "a changed Zav.eve was not copied"

# A missing data file in the build stops the start with a word, not a copy.
rm "$t/build/bin/Zav.hlp"
if start >/dev/null 2>&1; then fail "started without Zav.hlp in the build"; fi

# With a configured build tree, make build and make test only build (and
# test): no package check, no configuration.
mkdir -p "$t/configured"
touch "$t/configured/build.ninja"
for goal in build test; do
  plan=$(make -s -n -C "$src" "$goal" BUILD="$t/configured" JOBS=1)
  if echo "$plan" | grep -Eq 'cmake -S|deps\.sh'; then
    fail "make $goal configures again: $plan"
  fi
  echo "$plan" | grep -q "cmake --build $t/configured -j 1" || fail "make $goal does not build: $plan"
done
echo "scripts: all cases passed"
