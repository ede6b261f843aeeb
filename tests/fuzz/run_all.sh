#!/usr/bin/env bash
# The long fuzz run: builds every target of tests/fuzz/ as a libFuzzer program with clang
# (AddressSanitizer and UndefinedBehaviorSanitizer) and runs each from its seeds until it
# has made FUZZ_RUNS runs or spent FUZZ_SECONDS, whichever comes first, FUZZ_JOBS targets
# side by side at the lowest priority. A target that finds a fault is started again on its
# grown corpus until its runs or its time are spent. Prints the runs and findings per target;
# each finding is a file that reproduces the fault (give it to the target as its only
# argument, or to the normal build's fuzz_<target>) and belongs in the target's seeds once
# the fault is mended.
#
#   tests/fuzz/run_all.sh [TARGET...]      all targets when none is named
#
# FUZZ_RUNS (10000000), FUZZ_SECONDS (1800), FUZZ_JOBS (8), FUZZ_BUILD (build-fuzz),
# FUZZ_OUT (FUZZ_BUILD/runs: per target its log, corpus and findings).
set -euo pipefail
cd "$(dirname "$0")/../.."

runs=${FUZZ_RUNS:-10000000}
seconds=${FUZZ_SECONDS:-1800}
jobs=${FUZZ_JOBS:-8}
build=${FUZZ_BUILD:-build-fuzz}
out=${FUZZ_OUT:-$build/runs}
restarts=20  # a fault found again at once would otherwise restart the target endlessly

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in tests/fuzz/*_fuzz.cpp; do
    name=${source##*/}
    targets+=("${name%_fuzz.cpp}")
  done
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV3_TESTS=OFF -DQV3_FUZZ=ON >/dev/null
nice -n 19 cmake --build "$build" -j 6 --target "${targets[@]/#/fuzz_}"

# The runs of one libFuzzer session, from its final statistics.
session_runs() { sed -n 's/^stat::number_of_executed_units: *//p' "$1" | tail -n 1; }

# Fuzzes one target to its end and writes "runs seconds findings" to its result file.
fuzz_target() {
  local name=$1 dir=$out/$1
  rm -rf "$dir" "$dir.result"
  mkdir -p "$dir/corpus" "$dir/findings"
  cp tests/fuzz/corpus/"$name"/* "$dir/corpus/"
  local started done=0 spent=0 session=0
  started=$(date +%s)
  : >"$dir.log"
  while [ "$done" -lt "$runs" ] && [ "$spent" -lt "$seconds" ] && [ "$session" -le "$restarts" ]; do
    session=$((session + 1))
    local status=0
    nice -n 19 "$build/tests/fuzz/fuzz_$name" -runs=$((runs - done)) -max_total_time=$((seconds - spent)) \
      -print_final_stats=1 -timeout=25 -artifact_prefix="$dir/findings/" "$dir/corpus" >"$dir.session" 2>&1 ||
      status=$?
    cat "$dir.session" >>"$dir.log"
    local session_done
    session_done=$(session_runs "$dir.session")  # none when the session was killed
    done=$((done + ${session_done:-0}))
    spent=$(($(date +%s) - started))
    [ "$status" -eq 0 ] && break
  done
  rm -f "$dir.session"
  echo "$done $spent $(find "$dir/findings" -type f | wc -l)" >"$dir.result"
}

mkdir -p "$out"
echo "fuzzing ${targets[*]}: up to $runs runs or $seconds s each, $jobs at once; logs in $out"
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_target "$name" &
done
wait

printf '\n%-22s %12s %8s %9s\n' target runs seconds findings
found=0
for name in "${targets[@]}"; do
  done=- spent=- findings=1  # a target that did not finish counts as a finding
  [ -f "$out/$name.result" ] && read -r done spent findings <"$out/$name.result"
  printf '%-22s %12s %8s %9s\n' "$name" "$done" "$spent" "$findings"
  found=$((found + findings))
done
if [ "$found" -gt 0 ]; then
  echo
  find "$out" -path '*/findings/*' -type f
  exit 1
fi
