#!/usr/bin/env bash
# How true the TRTS and TRTR figures are on links slower than loopback, against curl's: on
# shaped links of 1, 8 and 50 Mbit/s (tests/support/shaped_link.sh: two network namespaces,
# veth, tbf), uploads of 1024000 bytes and 16 MiB and downloads of 3072000 bytes and 16 MiB,
# BENCH_ROUNDS rounds each (default 5). Each reported rate is compared with the true rate,
# measured where the bytes arrive on the microsecond clock (the body bytes over the time
# from the first to the last): for an upload by the bench's own receiving server, for that
# very transfer; for a download by a plain reference receive loop, run the same way on a
# link of its own (the row's true rate is the mean of its rounds).
#
# Every tool and direction of a rate has a link of its own, and all links run at once, so
# that the whole takes about as long as its slowest series: about three minutes.
# The 16 MiB rows at 1 Mbit/s take 140 s a transfer and run only with BENCH_SLOW=1 (then
# about fifteen minutes). Needs root; builds a Release binary in build-release first.
# BENCH_QV3ND names another qv3nd to measure (an older build, say) in its place.
# Run by hand: bench/accuracy.sh
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${BENCH_ROUNDS:-5}
rates=(1 8 50)
upload_sizes=(1024000 16777216)
download_sizes=(3072000 16777216)
port=8080
server=169.254.17.1

[ "$(id -u)" -eq 0 ] || { echo "bench: the shaped links need root" >&2; exit 2; }
for tool in ip tc nginx curl cmake ninja awk; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (tools/setup.sh test installs it)" >&2; exit 2; }
done

echo "building the Release binary in build-release ..."
if ! built=$(cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV3_TESTS=OFF 2>&1 &&
  cmake --build build-release --target qv3nd true_rate_bench 2>&1); then
  echo "$built" >&2
  exit 1
fi
qv3nd=${BENCH_QV3ND:-$PWD/build-release/qv3nd}
true_rate=$PWD/build-release/true_rate_bench
link_script=$PWD/tests/support/shaped_link.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/qv3accuracy.XXXXXX")
chmod 755 "$work"
links=()
cleanup() {
  for pid in "$work"/*.pid; do
    [ -f "$pid" ] && kill "$(cat "$pid")" 2>/dev/null || true
  done
  sleep 0.3
  for link in "${links[@]}"; do "$link_script" remove "$link" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The files: each download a little longer than its size (the probe counts the body after
# the chunk that brings the head), each upload body for curl exactly its size.
mkdir -p "$work/www"
for size in "${download_sizes[@]}"; do head -c $((size + 16384)) /dev/zero | tr '\0' d >"$work/www/dl-$size"; done
for size in "${upload_sizes[@]}"; do head -c "$size" /dev/zero | tr '\0' f >"$work/up-$size"; done
chmod -R a+rX "$work/www"


# The download server of one link: nginx in its server namespace.
start_nginx() {
  local dir=$work/nginx-$1
  mkdir -p "$dir"
  cat >"$dir/nginx.conf" <<EOF
daemon on;
worker_processes 1;
pid $work/$1.pid;
error_log $dir/error.log;
events { worker_connections 16; }
http {
  access_log off;
  sendfile on;
  default_type application/octet-stream;
  client_body_temp_path $dir/body;
  server { listen $server:$port; root $work/www; }
}
EOF
  ip netns exec "$1-s" nginx -p "$dir" -c "$dir/nginx.conf"
}

# The upload server of one link: the bench's receiver, a line per transfer in $work/$1.truth.
start_receiver() {
  ip netns exec "$1-s" "$true_rate" serve "$server" "$port" >"$work/$1.truth" &
  echo $! >"$work/$1.pid"
  for _ in $(seq 50); do [ -s "$work/$1.truth" ] || ip netns exec "$1-c" bash -c ": >/dev/tcp/$server/$port" 2>/dev/null && break; sleep 0.1; done
}

# The rate the probe printed on the speed line with this label, in bytes per second; fails
# loudly when the probe reports an error.
probe_rate() {
  local label=$1
  shift
  local out
  out=$(ip netns exec "$link-c" "$qv3nd" "$@" 2>&1 | tr -d '\r')
  local result
  result=$(printf '%s\n' "$out" | LC_ALL=C grep -aF "$(printf '\xA6\x5E\xB6\xC7\xBF\xF9\xBB\x7E: ')" | LC_ALL=C cut -b11-)
  if [ "$result" != 0 ]; then
    echo "bench: qv3nd $* gave result $result" >&2
    return 1
  fi
  printf '%s\n' "$out" | awk -v label="$label: " 'index($0, label) == 1 { printf "%.0f\n", $3 * 1024 }'
}

# One series: on the link it makes, named `link`, `rounds` transfers of every size of one direction with
# one tool, a line "size reported-rate true-rate" each (the true rate empty for downloads,
# whose truth is the reference series).
series() {
  local link=$1 rate=$2 direction=$3 tool=$4
  local out=$work/result-$rate-$direction-$tool
  "$link_script" create "$link" "${rate}mbit"
  local sizes
  if [ "$direction" = up ]; then
    start_receiver "$link"
    sizes=("${upload_sizes[@]}")
  else
    start_nginx "$link"
    sizes=("${download_sizes[@]}")
  fi
  for _ in $(seq "$rounds"); do
    for size in "${sizes[@]}"; do
      if [ "$rate" -eq 1 ] && [ "$size" -eq 16777216 ] && [ -z "${BENCH_SLOW:-}" ]; then continue; fi
      local reported truth="" before=0
      [ "$direction" = down ] || before=$(wc -l <"$work/$link.truth")
      case "$direction-$tool" in
        up-ours) reported=$(probe_rate "Upload Speed." -case TRTS -host $server -port $port -url /upload -size "$size") ;;
        up-curl)
          reported=$(ip netns exec "$link-c" curl -sS -o /dev/null -w '%{speed_upload}' -X POST \
            -H "Content-Type: text/html;" -H "Expect:" -T "$work/up-$size" "http://$server:$port/upload")
          ;;
        down-ours) reported=$(probe_rate "Receive Speed." -case TRTR -host $server -port $port -url "/dl-$size" -size "$size") ;;
        down-curl)
          reported=$(ip netns exec "$link-c" curl -sS -o /dev/null -w '%{speed_download}' -r "0-$((size - 1))" \
            "http://$server:$port/dl-$size")
          ;;
        down-true)
          reported=$(ip netns exec "$link-c" "$true_rate" fetch $server $port "/dl-$size" "$size" |
            awk '{ printf "%.0f\n", $1 * 1e6 / $2 }')
          ;;
      esac
      if [ "$direction" = up ]; then
        # The receiver writes its line once the client has ended the connection.
        for _ in $(seq 100); do [ "$(wc -l <"$work/$link.truth")" -gt "$before" ] && break; sleep 0.1; done
        truth=$(tail -1 "$work/$link.truth" | awk -v size="$size" '$1 == size { printf "%.0f\n", $1 * 1e6 / $2 }')
        if [ -z "$truth" ]; then
          echo "bench: the receiver got $(tail -1 "$work/$link.truth" | cut -d' ' -f1) of $size bytes" >&2
          return 1
        fi
      fi
      echo "$size $reported $truth" >>"$out"
    done
  done
}

echo "shaped links at ${rates[*]} Mbit/s, $rounds rounds, all series at once ..."
pids=()
start_series() {
  links+=("qv3b-$$-${#links[@]}")
  series "${links[-1]}" "$@" &
  pids+=($!)
}
for rate in "${rates[@]}"; do
  for tool in ours curl; do start_series "$rate" up "$tool"; done
  for tool in ours curl true; do start_series "$rate" down "$tool"; done
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || { echo "bench: a series failed" >&2; exit 1; }

# The table: per row the true rate (mean) against the shaped rate, and each tool's error
# against the true rate: the mean and the largest in size of its rounds, in per cent.
printf '\n%-9s %-4s %9s %10s %7s %8s %8s %8s %8s %6s %s\n' "link" "dir" "bytes" "true KB/s" "/shaped" \
  "ours" "max" "curl" "max" "secs" "goal"
for rate in "${rates[@]}"; do
  for direction in up down; do
    if [ "$direction" = up ]; then sizes=("${upload_sizes[@]}"); else sizes=("${download_sizes[@]}"); fi
    for size in "${sizes[@]}"; do
      [ -f "$work/result-$rate-$direction-ours" ] || continue
      awk -v rate="$rate" -v dir="$direction" -v size="$size" -v dirpath="$work/result-$rate-$direction" '
        function load(tool, rates, n) {
          n = 0
          while ((getline line < (dirpath "-" tool)) > 0) {
            split(line, f, " ")
            if (f[1] != size) continue
            n++; rates[n] = f[2]; truths[tool, n] = f[3]
          }
          return n
        }
        function abs(x) { return x < 0 ? -x : x }
        BEGIN {
          no = load("ours", ours); nc = load("curl", curl)
          if (no == 0) exit
          if (dir == "down") {
            nt = load("true", reference); t = 0
            for (i = 1; i <= nt; i++) t += reference[i]
            t /= nt
            for (i = 1; i <= no; i++) truths["ours", i] = t
            for (i = 1; i <= nc; i++) truths["curl", i] = t
          }
          eo = mo = ec = mc = tt = 0
          for (i = 1; i <= no; i++) { e = ours[i] / truths["ours", i] - 1; eo += e; if (abs(e) > mo) mo = abs(e); tt += truths["ours", i] }
          for (i = 1; i <= nc; i++) { e = curl[i] / truths["curl", i] - 1; ec += e; if (abs(e) > mc) mc = abs(e) }
          tt /= no; eo /= no; ec /= nc
          shaped = rate * 1e6 / 8
          secs = size / tt
          limit = mc + 0.01
          if (secs >= 1 && limit > 0.02) limit = 0.02
          printf "%-9s %-4s %9d %10.1f %7.3f %+7.2f%% %7.2f%% %+7.2f%% %7.2f%% %6.1f %s\n", rate " Mbit/s", dir, size, tt / 1024,
            tt / shaped, eo * 100, mo * 100, ec * 100, mc * 100, secs, mo <= limit ? "met" : "MISSED"
        }'
    done
  done
done
echo
echo "ours, curl: mean error of the rounds against the true rate; max: the largest in size."
echo "/shaped: the true rate over the link's set rate (its frames' headers take their share)."
echo "goal: |ours - true| <= |curl - true| + 1 %, and <= 2 % where the transfer lasts 1 s or more."
