#!/usr/bin/env bash
# Runs every test program whole, its tests shuffled with a fixed seed, so that
# state one test leaves behind fails the run. Expects a display and a session
# bus (scripts/run-tests.sh provides both); runs JOBS programs at a time.
#   SHUFFLE_SEED=<n>   seed of the order (default 7); printed with every failure
#   [program...]       only these programs (default: every *Tests in bin/ that
#                      holds more than one test)
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SEED=${SHUFFLE_SEED:-7}
BIN=$(cd "$BUILD_DIR/bin" && pwd)
LOGS=$(mktemp -d)
trap 'rm -rf "$LOGS"' EXIT

if [ $# -gt 0 ]; then
  programs=("$@")
else
  programs=()
  for path in "$BIN"/*Tests; do
    # A program of one test (the soak) runs whole in CTest's pass already:
    # shuffled, it would only run the same again.
    if [ "$("$path" --gtest_list_tests | grep -c '^  ')" -eq 1 ]; then
      continue
    fi
    programs+=("$(basename "$path")")
  done
fi

run_one() {
  local program=$1
  local status=0
  (cd "$BIN" && "./$program" --gtest_shuffle --gtest_random_seed="$SEED") >"$LOGS/$program.log" 2>&1 || status=$?
  if [ $status -eq 0 ]; then
    echo "shuffled: $program passed"
  else
    echo "shuffled: $program FAILED (seed $SEED, exit status $status)"
    : >"$LOGS/$program.failed"
  fi
}
export -f run_one
export BIN SEED LOGS

echo "Shuffled pass, seed $SEED: ${#programs[@]} programs"
printf '%s\n' "${programs[@]}" | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'run_one "$1"' _ {}

rerun_heading() {
  echo "$1, shuffled with seed $SEED (rerun: cd $BIN && ./$1 --gtest_shuffle --gtest_random_seed=$SEED)"
}
source scripts/failed-programs.sh
if ! show_failed_programs "$LOGS" rerun_heading "${programs[@]}"; then
  echo "Shuffled pass failed with seed $SEED."
  exit 1
fi
echo "Shuffled pass passed with seed $SEED."
