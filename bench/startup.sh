#!/usr/bin/env bash
# The start-up cost of the wizard for a probe child: the wall time of `qv3nd -case DNS x`
# (which prints only its result block; a run starts about twenty such children) in three
# Release builds, side by side:
#   console  QV3_WIZARD=OFF: the probe mode alone
#   module   the wizard as a module opened only when the wizard starts (the default)
#   linked   the wizard linked into the program (QV3_WIZARD_MODULE=OFF)
# Prints the median of BENCH_RUNS starts of each (default 300, the builds taking turns) and
# each wizard build's ratio to the console build (goal for the module: at most 1.05).
# Builds in build-bench-{console,module,linked} first. Run by hand: bench/startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${BENCH_RUNS:-300}
builds=(console module linked)
declare -A options=(
  [console]="-DQV3_WIZARD=OFF"
  [module]="-DQV3_WIZARD=ON -DQV3_WIZARD_MODULE=ON"
  [linked]="-DQV3_WIZARD=ON -DQV3_WIZARD_MODULE=OFF"
)
for build in "${builds[@]}"; do
  echo "building $build in build-bench-$build ..."
  # shellcheck disable=SC2086
  cmake -S . -B "build-bench-$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV3_TESTS=OFF ${options[$build]} >/dev/null
  cmake --build "build-bench-$build" -j 6 >/dev/null
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qv3startup.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One start's wall time in microseconds.
start_once() {
  local begin=$EPOCHREALTIME
  "$1" -case DNS x 2>/dev/null >/dev/null
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${begin/./})))
}

for build in "${builds[@]}"; do start_once "build-bench-$build/qv3nd" >/dev/null; done  # warm the caches
for _ in $(seq "$runs"); do
  for build in "${builds[@]}"; do start_once "build-bench-$build/qv3nd" >>"$work/$build"; done
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
console=$(median "$work/console")
printf '%-8s %12s %8s\n' build "median µs" ratio
for build in "${builds[@]}"; do
  m=$(median "$work/$build")
  printf '%-8s %12s %8s\n' "$build" "$m" "$(awk -v a="$m" -v b="$console" 'BEGIN { printf "%.2f", a / b }')"
done
