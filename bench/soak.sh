#!/usr/bin/env bash
# The soak run: a short script of real commands (SMTP, POP3, IMAP, HTTP and TRTR probes
# against a real postfix, dovecot and nginx on 127.0.0.1, and one RUN command) through the
# run controller SOAK_RUNS times in a row (default 200), then SOAK_PARALLEL runs side by side
# (default 20), with the checks of bench/soak.cpp after each. Needs root and the servers
# (tools/setup.sh test installs them). SOAK_SANITIZE=1 builds with AddressSanitizer and
# UndefinedBehaviorSanitizer. Run by hand: bench/soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${SOAK_SANITIZE:-0}" == 1 ]]; then
  dir=build-soak-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DQV3_SANITIZE=ON)
else
  dir=build-soak
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
echo "building the soak driver in $dir ..."
cmake -S . -B "$dir" -G Ninja "${flags[@]}" -DQV3_TESTS=ON >/dev/null
cmake --build "$dir" -j "${SOAK_JOBS:-6}" --target soak qv3nd >/dev/null
"$dir/soak" "${SOAK_RUNS:-200}" "${SOAK_PARALLEL:-20}"
