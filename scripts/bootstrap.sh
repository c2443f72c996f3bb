#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, each only when missing.
# `bootstrap.sh fuzz` adds clang and its runtime libraries (libFuzzer, the sanitizers), which
# only `make fuzz` needs.
set -euo pipefail

packages=(g++ cmake ninja-build make python3 rapidjson-dev libtinyxml2-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
