#!/usr/bin/env bash
# The TRTR and TRTS probes against curl, side by side on loopback against one local nginx
# that this script starts and stops itself:
#   - the reported KB/sec of a 1 GiB download and of a 1 GiB upload, and their ratio to curl's
#     speed_download and speed_upload for the same resource and the same body (median of
#     BENCH_RUNS rounds, ours and curl's taking turns);
#   - the accuracy of the reported rate when nginx limits it (limit_rate), for both tools;
#   - CPU time (user + system) per transferred GiB, ours and curl's.
# Builds a Release binary in build-release first. Run by hand: bench/throughput.sh
# Environment: BENCH_BYTES (transfer size, default 1073741824), BENCH_RUNS (rounds, default
# 5), BENCH_LIMIT_MB (the limited rate in MiB/s, default 20), BENCH_LIMITED_BYTES (size of the
# limited runs, default BENCH_BYTES: nginx lets about one second's worth through at once, so
# these runs must last long for the rate to settle).
set -euo pipefail
cd "$(dirname "$0")/.."

bytes=${BENCH_BYTES:-1073741824}
runs=${BENCH_RUNS:-5}
limit_mb=${BENCH_LIMIT_MB:-20}
limited_bytes=${BENCH_LIMITED_BYTES:-$bytes}

for tool in nginx curl cmake ninja awk; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (tools/setup.sh test installs it)" >&2; exit 2; }
done

echo "building the Release binary in build-release ..."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV3_TESTS=OFF >/dev/null
cmake --build build-release >/dev/null
qv3nd=$PWD/build-release/qv3nd

work=$(mktemp -d "${TMPDIR:-/tmp}/qv3bench.XXXXXX")
chmod 755 "$work"
stop_nginx() {
  if [ -f "$work/nginx.pid" ]; then kill -QUIT "$(cat "$work/nginx.pid")" 2>/dev/null || true; fi
  for _ in $(seq 50); do [ -f "$work/nginx.pid" ] || break; sleep 0.1; done
  rm -rf "$work"
}
trap stop_nginx EXIT

echo "writing a body of $bytes bytes of 'f' ..."
mkdir -p "$work/www"
head -c "$bytes" /dev/zero | tr '\0' f >"$work/www/big.bin"
chmod -R a+rX "$work/www"

# With three CPUs or more, nginx's worker runs on CPU 1 and the clients on CPU 2, so that
# the figures do not depend on where the scheduler puts them.
affinity="" pin=()
if [ "$(nproc)" -ge 3 ] && command -v taskset >/dev/null; then
  affinity="worker_cpu_affinity 10;"
  pin=(taskset -c 2)
fi

# One server: the file as it is, the same file under a rate limit, and an upload location
# that answers 200 at once and then reads and drops the whole body. Our probe never reads
# the reply; curl, over HTTP/1.1, keeps sending after a 2xx reply until the body is done, so
# both send every byte to the same sink (lingering_time lets nginx go on reading that long).
start_nginx() {
  local port=$1
  cat >"$work/nginx.conf" <<EOF
daemon on;
worker_processes 1;
$affinity
pid $work/nginx.pid;
error_log $work/error.log;
events { worker_connections 64; }
http {
  access_log off;
  sendfile on;
  default_type application/octet-stream;
  client_body_temp_path $work/body;
  server {
    listen 127.0.0.1:$port;
    root $work/www;
    client_max_body_size 0;
    lingering_time 600s;
    location = /upload { return 200 "stored\n"; }
    location /limited/ { alias $work/www/; limit_rate ${limit_mb}m; }
  }
}
EOF
  nginx -p "$work" -c "$work/nginx.conf" 2>>"$work/error.log"
}
port=0
for _ in $(seq 10); do
  candidate=$((20000 + RANDOM % 40000))
  if start_nginx "$candidate"; then port=$candidate; break; fi
done
[ "$port" -ne 0 ] || { echo "bench: nginx did not start:" >&2; cat "$work/error.log" >&2; exit 1; }
base=http://127.0.0.1:$port

# Runs a command (pinned when pinning is on) with its output in $work/out, its CPU seconds
# (user + system) in $cpu and its exit status in $status.
cpu=0
status=0
measure() {
  local TIMEFORMAT='%U %S'
  status=0
  { time "${pin[@]}" "$@" >"$work/out" 2>&1; } 2>"$work/time" || status=$?
  cpu=$(awk '{ print $1 + $2 }' "$work/time")
}

# A probe run: prints "KB/sec bytes cpu-seconds" from the speed line with this label; fails
# loudly when the probe reports an error.
run_probe() {
  local label=$1
  shift
  measure "$qv3nd" "$@"
  local result_label result
  result_label=$(printf '\xA6\x5E\xB6\xC7\xBF\xF9\xBB\x7E: ')
  result=$(tr -d '\r' <"$work/out" | LC_ALL=C grep -aF "$result_label" | LC_ALL=C cut -b11-)
  if [ "$result" != 0 ]; then
    echo "bench: qv3nd $* gave result $result" >&2
    tail -5 "$work/out" >&2
    exit 1
  fi
  tr -d '\r' <"$work/out" | awk -v label="$label: " -v cpu="$cpu" \
    'index($0, label) == 1 { print $3, substr($5, 2), cpu }'
}

# A curl run: prints "KB/sec bytes cpu-seconds" from curl's own figures.
run_curl() {
  local speed=$1 size=$2
  shift 2
  measure curl -sS -o /dev/null -w "%{$speed} %{$size}\n" "$@"
  if [ "$status" -ne 0 ]; then
    echo "bench: curl $* failed" >&2
    cat "$work/out" >&2
    exit 1
  fi
  awk -v cpu="$cpu" '{ printf "%.2f %d %s\n", $1 / 1024, $2, cpu }' "$work/out"
}

# The figures of one kind of transfer gather in one file, a line per run.
probe_down() { run_probe "Receive Speed." -case TRTR -host 127.0.0.1 -port "$port" -url "$1" -size "$2"; }
probe_up() { run_probe "Upload Speed." -case TRTS -host 127.0.0.1 -port "$port" -url /upload -size "$bytes"; }
curl_down() { run_curl speed_download size_download "$@"; }
curl_up() {
  run_curl speed_upload size_upload -X POST -H "Content-Type: text/html;" -H "Expect:" -T "$work/www/big.bin" \
    "$base/upload"
}

echo "nginx on port $port; $runs rounds of a download and an upload of $bytes bytes each ..."
for _ in $(seq "$runs"); do
  probe_down /big.bin "$bytes" >>"$work/down.ours"
  curl_down "$base/big.bin" >>"$work/down.curl"
  probe_up >>"$work/up.ours"
  curl_up >>"$work/up.curl"
done
if awk -v b="$bytes" '$2 != b { short = 1 } END { exit !short }' "$work/up.curl"; then
  echo "bench: warning: curl stopped an upload before the end of the body" >&2
fi
echo "a download limited to $limit_mb MiB/s, about $((limited_bytes / (limit_mb * 1048576))) s per tool ..."
probe_down /limited/big.bin "$limited_bytes" >"$work/limited.ours"
curl_down -r "0-$((limited_bytes - 1))" "$base/limited/big.bin" >"$work/limited.curl"

# "median-KB/sec CPU-seconds-per-GiB" of one file of runs.
summary() {
  sort -n "$1" | awk '{ kbs[NR] = $1; b += $2; c += $3 }
    END { m = NR % 2 ? kbs[(NR + 1) / 2] : (kbs[NR / 2] + kbs[NR / 2 + 1]) / 2; printf "%s %s\n", m, c / (b / 1073741824) }'
}
read -r down_ours down_ours_cpu <<<"$(summary "$work/down.ours")"
read -r down_curl down_curl_cpu <<<"$(summary "$work/down.curl")"
read -r up_ours up_ours_cpu <<<"$(summary "$work/up.ours")"
read -r up_curl up_curl_cpu <<<"$(summary "$work/up.curl")"
read -r lim_ours _ <<<"$(summary "$work/limited.ours")"
read -r lim_curl _ <<<"$(summary "$work/limited.curl")"

awk -v dO="$down_ours" -v dC="$down_curl" -v uO="$up_ours" -v uC="$up_curl" \
  -v lO="$lim_ours" -v lC="$lim_curl" -v set="$((limit_mb * 1024))" \
  -v dOc="$down_ours_cpu" -v dCc="$down_curl_cpu" -v uOc="$up_ours_cpu" -v uCc="$up_curl_cpu" \
  -v pinned="${pin[*]:-no}" 'BEGIN {
  printf "\n%-36s %14s %14s %8s\n", "", "qv3nd", "curl", "ratio"
  printf "%-36s %14.2f %14.2f %8.3f\n", "download KB/sec (median)", dO, dC, dO / dC
  printf "%-36s %14.2f %14.2f %8.3f\n", "upload KB/sec (median)", uO, uC, uO / uC
  printf "%-36s %14.2f %14.2f\n", "limited download KB/sec (set " set ")", lO, lC
  printf "%-36s %13.2f%% %13.2f%%\n", "  off the set rate", (lO / set - 1) * 100, (lC / set - 1) * 100
  printf "%-36s %14.3f %14.3f\n", "download CPU s per GiB", dOc, dCc
  printf "%-36s %14.3f %14.3f\n", "upload CPU s per GiB", uOc, uCc
  printf "\ngoal: ratio >= 0.9; limited rates within 5%% of the set rate (clients pinned: %s)\n", pinned
}'
