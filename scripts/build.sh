#!/usr/bin/env bash
# Configures and builds into the given folder (default: build). Extra arguments go to cmake.
# Configuring prints its warnings and notes (a test or benchmark left out, say), not its progress.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release --log-level=NOTICE "$@"
cmake --build "$dir"
