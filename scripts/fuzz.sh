#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs them.
#   scripts/fuzz.sh TARGET SECONDS [FLAG...]
#                                    fuzz one target (store, script, settings) for SECONDS on one
#                                    core (further libFuzzer flags, e.g. -runs=1000000, follow);
#                                    new inputs go to build-fuzz/corpus/TARGET, a crashing one to
#                                    build-fuzz/crashes/ (keep it in tests/fuzz/corpus/TARGET once
#                                    its fault is mended)
#   scripts/fuzz.sh --corpus         run every target once over each input of its seed corpus,
#                                    as the tests do
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { echo "usage: scripts/fuzz.sh TARGET SECONDS [FLAG...] | scripts/fuzz.sh --corpus" >&2; exit 2; }
[[ $# -ge 1 ]] || usage

scripts/deps.sh test
jobs=${FUZZ_BUILD_JOBS:-8}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
      -DCMAKE_CXX_COMPILER=clang++-14 -DFOODTRUCK_FUZZ=ON > /dev/null
targets=()
for source in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  targets+=("${name%_fuzz}")
done
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [[ "$1" == "--corpus" ]]; then
  cmake --build build-fuzz -j"$jobs" --target "${targets[@]/%/_fuzz}"
  for t in "${targets[@]}"; do
    build-fuzz/"${t}_fuzz" tests/fuzz/corpus/"$t"/* 2>build-fuzz/"$t".log ||
      { cat build-fuzz/"$t".log; echo "fuzz: $t fails on its corpus" >&2; exit 1; }
    echo "fuzz: $t runs clean over its $(ls tests/fuzz/corpus/"$t" | wc -l) seed inputs"
  done
  exit 0
fi

[[ $# -ge 2 && " ${targets[*]} " == *" $1 "* && "$2" =~ ^[0-9]+$ ]] || usage
target=$1
seconds=$2
shift 2
cmake --build build-fuzz -j"$jobs" --target "${target}_fuzz"
mkdir -p build-fuzz/corpus/"$target" build-fuzz/crashes
# The store target writes a file for every input: keep it in memory where there is a tmpfs.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
# The script and settings targets keep one engine for the whole run, which grows as it plays;
# libFuzzer would take that growth for a leak of every input and scan the heap each time. Leaks
# are still looked for when the run ends.
leaks=()
[[ "$target" != store ]] && leaks=(-detect_leaks=0)
exec build-fuzz/"${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
     -artifact_prefix=build-fuzz/crashes/"$target"- \
     "${leaks[@]}" "$@" build-fuzz/corpus/"$target" tests/fuzz/corpus/"$target"
