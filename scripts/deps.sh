#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# when they are missing. Uses sudo when not run as root.
#   --with-x           also an X server for looking at the program headless,
#                      and the client library of its test extension, which
#                      the interaction benchmark clicks through
#   --with-sanitizers  also clang with its sanitizer and libFuzzer runtimes
#                      and the symbolizer, for the checking builds of CI and
#                      scripts/fuzz.sh
set -eu
packages=(cmake ninja-build g++ make qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-image-formats-plugins
          libgl-dev libgtest-dev libbenchmark-dev fonts-liberation2 fonts-dejavu-core
          qt6-translations-l10n # Qt's own dialogs and menus in Dutch
          locales) # the sources of the Dutch locale the tests build with localedef
for option in "$@"; do
  case $option in
    --with-x) packages+=(xvfb xauth libxtst6) ;;
    --with-sanitizers) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    *) echo "unknown option $option" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
