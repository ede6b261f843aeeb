#!/usr/bin/env bash
# How fast a run's output reaches the log: BENCH_MB megabytes (default 10) from one command,
# in MB/s, and the cost per command of a run of BENCH_COMMANDS (default 20) short commands,
# medians of BENCH_ROUNDS (default 5). Builds a Release binary in build-release and runs
# bench/run_log_bench.cpp there. Run by hand: bench/run_log.sh
set -euo pipefail
cd "$(dirname "$0")/.."
echo "building the Release binary in build-release ..."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV3_TESTS=OFF >/dev/null
cmake --build build-release --target run_log_bench >/dev/null
build-release/run_log_bench "${BENCH_MB:-10}" "${BENCH_COMMANDS:-20}" "${BENCH_ROUNDS:-5}"
