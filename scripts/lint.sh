#!/usr/bin/env bash
# Checks the format of the sources and the order of their folders, then runs clang-tidy and shellcheck.
# With --format it only rewrites the sources in the project's format.
source "$(dirname "$0")/common.sh"

need_packages clang-format clang-tidy shellcheck libgtest-dev libgmock-dev
mapfile -t sources < <(find src tools tests -name '*.cpp' -o -name '*.h')
if [[ ${1:-} == --format ]]; then
  exec clang-format -i "${sources[@]}"
fi
clang-format --dry-run -Werror "${sources[@]}"

# A library includes only those before it, and a program no other program.
later='import|export|grpedit|quillcfg'
for folder in import export grpedit quillcfg msgbase shared dbase toolkit platform; do
  if grep -rnE "#include \"($later)/" "src/$folder" | grep -v "#include \"$folder/"; then
    exit 1
  fi
  later+="|$folder"
done

shellcheck -x -P scripts scripts/*.sh .ci/run
build_in build -DQUILL_TESTS=ON
printf '%s\n' "${sources[@]}" | grep '\.cpp$' |
  xargs -P "$(nproc)" -n 1 clang-tidy -p build --quiet --extra-arg=-Wno-unknown-warning-option \
    2> >(grep -v 'warnings generated' >&2)
