#!/usr/bin/env bash
# Runs one test program with its own configuration, cache and working
# directories, so no test sees the user's settings or another test's files.
set -eu
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zavtest.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/cache" "$scratch/work"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch"
# One regional setting per run: C.UTF-8 unless the test's registration names
# another in ZAV_TEST_LOCALE. The test program checks at its start that the
# C library took it.
export ZAV_TEST_LOCALE="${ZAV_TEST_LOCALE:-C.UTF-8}"
export LC_ALL="$ZAV_TEST_LOCALE" LANG="$ZAV_TEST_LOCALE" LANGUAGE=
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$scratch/work"
"$@"
