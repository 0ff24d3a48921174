#!/usr/bin/env bash
# Fails, naming each file and the lines that differ, when a C++ source of src/, tests/ or
# bench/ is not formatted with the repo's .clang-format (clang-format 14). Fix with
#   clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run -Werror "${files[@]}"
echo "check_format: ${#files[@]} sources formatted"
