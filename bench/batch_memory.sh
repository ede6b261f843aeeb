#!/usr/bin/env bash
# The batch run's memory against the size of its log: one RUN command printing BENCH_MB
# megabytes (default 100) of text lines, the log to a file, the result file written at the
# end. Prints the log's size, the program's peak resident memory (/usr/bin/time -v) and
# their ratio. Builds a Release binary in build-release. Run by hand: bench/batch_memory.sh
set -euo pipefail
cd "$(dirname "$0")/.."
echo "building the Release binary in build-release ..."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV3_TESTS=OFF >/dev/null
cmake --build build-release --target qv3nd >/dev/null
program="$PWD/build-release/qv3nd"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Lines of a console tool's length, some starting with "." (the result file doubles those).
awk -v bytes=$(( ${BENCH_MB:-100} * 1000000 )) 'BEGIN {
  line = "  inet 192.0.2.1/24 brd 192.0.2.255 scope global dynamic noprefixroute eth0 ........"
  for (written = 0; written < bytes; written += length(line) + 1) print (NR++ % 50 ? line : "." line)
}' > output.txt
printf '$userid joe\n$domain example.net\n$pass secret\nRUN cat output.txt\n' > memory.conf
QV3ND_PASS=secret /usr/bin/time -v "$program" -batch -script memory.conf -out result.out > run.log 2> time.txt
log=$(stat -c %s run.log)
peak_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' time.txt)
awk -v bytes="$log" -v peak="$peak_kb" 'BEGIN {
  printf "log %.1f MB, result file written, peak resident %.1f MB, %.2f times the log\n",
         bytes / 1e6, peak * 1024 / 1e6, peak * 1024 / bytes
}'
echo "result file $(stat -c %s result.out) bytes"
