#!/usr/bin/env bash
# Builds a Release build in build/ and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j"$(nproc)" --target foodtruck
exec ./build/foodtruck "$@"
