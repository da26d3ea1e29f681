#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and gives each a short
# run from its seeds in fuzz/seeds/, all at once, so that a crash found once
# stays found. Each run starts from a fresh working corpus; a crash, a leak or
# a failed check ends the script with the input that did it and status 1.
#   MINIGOLF_FUZZ_SECONDS   length of each run (default 60)
#   MINIGOLF_FUZZ_BUILD_DIR where the fuzzers are built (default build-fuzz/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MINIGOLF_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${MINIGOLF_FUZZ_SECONDS:-60}
# An input that takes longer than this is a hang.
input_timeout=10

# clang and its fuzzer runtime are among the project's packages.
bash "$root/scripts/setup.sh" --packages-only

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DMINIGOLF_FUZZ=ON \
  -DMINIGOLF_TESTS=OFF -DMINIGOLF_BENCH=OFF > /dev/null
targets=()
for source in "$root"/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build_dir" --target "${targets[@]}"

runs=$(mktemp -d)
trap 'rm -rf "$runs"' EXIT
pids=()
for target in "${targets[@]}"; do
  seeds="$root/fuzz/seeds/${target%_fuzz}"
  # The differential fuzzer reads the scene's seeds.
  [ -d "$seeds" ] || seeds="$root/fuzz/seeds/scene"
  mkdir -p "$runs/$target/corpus"
  "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout="$input_timeout" -print_final_stats=1 \
    -artifact_prefix="$runs/$target/" "$runs/$target/corpus" "$seeds" > "$runs/$target/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$target/log")
    echo "fuzz: $target: ${executions:-?} inputs in ${seconds} s, nothing found"
  else
    failed=1
    echo "fuzz: $target: FOUND A PROBLEM" >&2
    tail -n 40 "$runs/$target/log" >&2
    for artifact in "$runs/$target"/crash-* "$runs/$target"/leak-* "$runs/$target"/timeout-* "$runs/$target"/oom-*; do
      [ -e "$artifact" ] || continue
      mkdir -p "$build_dir/findings"
      cp "$artifact" "$build_dir/findings/$target-$(basename "$artifact")"
      echo "fuzz: the input is kept in $build_dir/findings/$target-$(basename "$artifact")" >&2
    done
  fi
done
exit "$failed"
