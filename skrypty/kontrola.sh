#!/usr/bin/env bash
# Checks the format of the C++ sources and lints them and the shell scripts.
set -euo pipefail
shopt -s globstar
source "$(dirname "$0")/wspolne.sh"
cd "$korzen"

zainstaluj budowa testy kontrola
clang-format-19 --dry-run --Werror {src,testy}/**/*.{h,cpp}
shellcheck run test.sh .ci/run skrypty/*.sh
skonfiguruj clang -DCMAKE_CXX_COMPILER=clang++
po_cichu run-clang-tidy-19 -quiet -p build/clang
