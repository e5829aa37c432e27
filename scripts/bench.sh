#!/usr/bin/env bash
# Times import, export and the active-file import beside their floors, on the disk of build/.
# The argument is the size in percent of the full one, which takes a few minutes and some 2 GB.
source "$(dirname "$0")/common.sh"

need_packages ncompress time bsdutils
build_in build
trap 'rm -rf build/bench' EXIT
build/tools/bench build/bench "${1:-100}"
