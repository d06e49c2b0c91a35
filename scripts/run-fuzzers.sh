#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ and runs each for a bounded time, failing when
# one finds a crash. Usage: scripts/run-fuzzers.sh [SECONDS per target, default 60]
# The working corpora grow in build-fuzz/fuzz/corpus/<name>/, crash inputs land in
# build-fuzz/fuzz/artifacts/<name>/. Environment: FUZZERS="level" runs a subset; FUZZ_JOBS=1
# runs one target at a time (default: as many at once as there are processors, each fuzzer
# being a single process that keeps one busy).
set -euo pipefail

# One name per fuzz target: crandel3d_fuzz_<name>, seeds in build-fuzz/fuzz/seeds/<name>/,
# dictionary tests/fuzz/<name>.dict when it exists.
ALL_FUZZERS=(
  level
  game
  bitmap
  collection
  keyfile
  solver
)

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
read -r -a fuzzers <<<"${FUZZERS:-${ALL_FUZZERS[*]}}"

for tool in clang clang++ cmake; do
  command -v "$tool" >/dev/null || { echo "run-fuzzers: $tool not found (the fuzzers need clang with libFuzzer)" >&2; exit 1; }
done

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[[ -f "$build/CMakeCache.txt" ]] && generator=()
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCRANDEL3D_FUZZ=ON >/dev/null
cmake --build "$build" -j2 --target "${fuzzers[@]/#/crandel3d_fuzz_}"

# Fuzzes one target for the given time; prints its final figures, or on a crash the end of
# its log and how to reproduce it, and then fails.
fuzz() {
  local name="$1"
  local corpus="$build/fuzz/corpus/$name" artifacts="$build/fuzz/artifacts/$name" log="$build/fuzz/$name.log"
  mkdir -p "$corpus" "$artifacts"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$artifacts/")
  [[ -f "$root/tests/fuzz/$name.dict" ]] && options+=(-dict="$root/tests/fuzz/$name.dict")
  echo "== fuzzed $name for ${seconds}s (log: $log)"
  if "$build/fuzz/crandel3d_fuzz_$name" "${options[@]}" "$corpus" "$build/fuzz/seeds/$name" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || tail -n 3 "$log"
  else
    tail -n 60 "$log"
    echo "== $name FAILED: reproduce with $build/fuzz/crandel3d_fuzz_$name <file in $artifacts>"
    return 1
  fi
}

# The targets run side by side, up to FUZZ_JOBS at once; each one's report is shown whole when
# it ends, so that the reports do not interleave.
jobs_at_once="${FUZZ_JOBS:-$(nproc)}"
declare -A running=() # process id -> target name
failed=()
finish_one() {
  local pid status=0
  wait -n -p pid || status=$?
  local name="${running[$pid]}"
  unset "running[$pid]"
  if ((status == 0)); then cat "$build/fuzz/$name.report"; else cat "$build/fuzz/$name.report" >&2; failed+=("$name"); fi
}
echo "== fuzzing ${#fuzzers[@]} targets for ${seconds}s each, $jobs_at_once at a time"
for name in "${fuzzers[@]}"; do
  while ((${#running[@]} >= jobs_at_once)); do finish_one; done
  fuzz "$name" >"$build/fuzz/$name.report" 2>&1 &
  running[$!]="$name"
done
while ((${#running[@]})); do finish_one; done

if ((${#failed[@]})); then
  echo "run-fuzzers: crashes in: ${failed[*]}" >&2
  exit 1
fi
echo "run-fuzzers: all ${#fuzzers[@]} targets ran ${seconds}s without a crash"
