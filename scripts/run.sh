#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# The program starts in the user's home folder, where its file panels open (the worklist file
# is saved where the operator picks), never in the source tree.
program="$PWD/build/app/tessaryn"
cd "$HOME"
exec "$program" "$@"
