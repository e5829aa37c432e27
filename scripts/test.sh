#!/usr/bin/env bash
# Builds and runs the tests; with --sanitize, under AddressSanitizer and UBSan.
# Further arguments go to ctest, as in: scripts/test.sh -R import/
source "$(dirname "$0")/common.sh"

need_packages libgtest-dev libgmock-dev libdbd-xbase-perl ncompress tmux unzip
directory=build
options=(-DQUILL_TESTS=ON)
if [[ ${1:-} == --sanitize ]]; then
  shift
  directory=build/sanitize
  options+=(-DQUILL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
build_in "$directory" "${options[@]}"
ctest --test-dir "$directory" -j "$(nproc)" --output-on-failure "$@"
