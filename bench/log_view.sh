#!/usr/bin/env bash
# The log window with a log of BENCH_MB megabytes (default 10), headless: builds a Release
# binary in build-release and runs bench/log_view_bench.cpp there. Run by hand: bench/log_view.sh
set -euo pipefail
cd "$(dirname "$0")/.."
echo "building the Release binary in build-release ..."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV3_TESTS=OFF >/dev/null
cmake --build build-release --target log_view_bench >/dev/null
QT_QPA_PLATFORM=offscreen build-release/log_view_bench "${BENCH_MB:-10}"
