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
# One regional setting for every run: tests that want another set it.
export LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$scratch/work"
"$@"
