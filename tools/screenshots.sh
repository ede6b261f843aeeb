#!/usr/bin/env bash
# Draws the README's pictures of the wizard again: builds the screenshot tool in
# build-screenshots, runs it on Qt's offscreen platform (no display needed) and writes
# docs/*.png, and the 32 × 32 icon ui-qt/icons/qv3nd-32.png from ui-qt/icons/qv3nd.svg.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-screenshots -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV3_TESTS=OFF -DQV3_WIZARD=ON >/dev/null
cmake --build build-screenshots -j 6 --target qv3nd-screenshots >/dev/null
mkdir -p docs
QT_QPA_PLATFORM=offscreen build-screenshots/qv3nd-screenshots docs ui-qt/icons/qv3nd.svg ui-qt/icons/qv3nd-32.png
