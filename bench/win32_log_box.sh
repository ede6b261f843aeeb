#!/usr/bin/env bash
# The Win32 face's log window with a log of BENCH_MB megabytes (default 10), under wine on a
# virtual display: builds it in build-win (the Windows stage's folder and wine prefix) and runs
# bench/win32_log_box_bench.cpp there. Run by hand: bench/win32_log_box.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX=$PWD/build-win/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DQV3_WIZARD=OFF > /dev/null
cmake --build build-win --target win32_log_box_bench > /dev/null
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5> build-win/bench.display 2> /dev/null &
display_pid=$!
trap 'kill $display_pid; wineserver -k 2> /dev/null || true' EXIT
for _ in $(seq 100); do [ -s build-win/bench.display ] && break; sleep 0.1; done
DISPLAY=:$(cat build-win/bench.display) wine build-win/win32_log_box_bench.exe "${BENCH_MB:-10}"
