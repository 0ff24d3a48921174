#!/usr/bin/env bash
# Installs the Debian packages the build needs, skipping those already present.
# Usage: scripts/deps.sh [test]   ("test" adds what the tests and the checks of .ci/run need)
set -euo pipefail

packages=(build-essential cmake pkg-config libbullet-dev libsdl2-dev libgl-dev libgl1-mesa-dri
          libstb-dev fonts-dejavu-core libcurl4-openssl-dev)
if [[ "${1:-}" == "test" ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang-format python3
               clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
run_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }
run_root apt-get update -q
DEBIAN_FRONTEND=noninteractive run_root apt-get install -y -q --no-install-recommends "${missing[@]}"
