#!/usr/bin/env bash
# Builds the four programs into build/bin and the delivered files into build/share/quill.
# Installs the packages that are missing.
source "$(dirname "$0")/common.sh"

build_in build
