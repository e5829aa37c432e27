# Shared by the other scripts, which source it: installs missing packages and runs builds.
# shellcheck shell=bash

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The sample boards bring their own drives; a real board's must not be mistaken for them.
unset WAFFLE "${!QUILL_DRIVE_@}"

# Installs those of the named Debian packages that are missing.
need_packages() {
  if ! command -v apt-get >/dev/null; then
    echo "No apt here. Please see to it that the equivalents of these are installed: $*" >&2
    return
  fi
  local package missing=() sudo=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0
  echo "Installing ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_in DIRECTORY [CMAKE OPTION...]
build_in() {
  # gzip and zip are what QuillIn runs to unpack and to archive.
  need_packages g++ cmake ninja-build libncurses-dev gzip zip
  cmake -S . -B "$1" -G Ninja --log-level=WARNING -DQUILL_WERROR="${CI:-false}" "${@:2}"
  cmake --build "$1"
}
