#!/usr/bin/env bash
# Builds the course command a second time, unoptimised and with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs `check` and `solve`
# on the bundled courses with it. Its findings must be the release build's to
# the letter: undefined behaviour that an optimised build happens to survive
# (two classes of one name in one program, a read past a buffer) shows here as
# a sanitizer report, a crash or a different answer.
#
#   sanitized_tools.sh SOURCE_DIR BUILD_DIR RELEASE_COMMAND [CMAKE_ARGUMENT...]
set -euo pipefail

source_dir=$1
build_dir=$2
release=$3
shift 3

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DMINIGOLF_SANITIZE=ON \
  -DMINIGOLF_TESTS=OFF -DMINIGOLF_BENCH=OFF "$@" >/dev/null
cmake --build "$build_dir" --target minigolf-course >/dev/null
sanitized=$build_dir/tools/minigolf-course

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Everything both verbs print and their statuses; the solver's figures tell
# how long each search took, which no two runs share.
answers() {
  local command=$1 course=$2 status=0
  "$command" check "$course" 2>&1 || status=$?
  echo "check: status $status"
  status=0
  "$command" solve "$course" 2>&1 | grep -v ': searched ' || status=$?
  echo "solve: status $status"
}

failed=0
for course in "$source_dir/courses/classic" "$source_dir/courses/mesa"; do
  expected=$(answers "$release" "$course")
  actual=$(answers "$sanitized" "$course")
  if [ "$expected" != "$actual" ]; then
    echo "the sanitized build answers otherwise on $course:"
    diff <(echo "$expected") <(echo "$actual") || true
    failed=1
  fi
done
exit $failed
