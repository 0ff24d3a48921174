#!/usr/bin/env bash
# Builds a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer in build-test/
# and runs every test with CTest, then runs each fuzz target over its seed corpus (clang, in
# build-fuzz/). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DFOODTRUCK_SANITIZE=ON \
      -DFOODTRUCK_TESTS=ON -DFOODTRUCK_BENCH=ON > /dev/null
cmake --build build-test -j"$(nproc)"
# The renderer tests need a display; a private virtual one keeps them off the user's screen.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-test --output-on-failure -j"$(nproc)"
FUZZ_BUILD_JOBS="$(nproc)" scripts/fuzz.sh --corpus
