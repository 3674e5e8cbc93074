#!/usr/bin/env bash
# Installs what is missing, builds and runs all tests. Arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/skrypty/wspolne.sh"

zainstaluj budowa skrzynka testy
zbuduj testy
testuj testy "$@"
