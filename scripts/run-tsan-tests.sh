#!/usr/bin/env bash
# Builds the tests that run threads of the engine and the scenes with
# ThreadSanitizer into build-tsan/ and runs them under a virtual X display and
# a private session bus, JOBS programs at a time (JOBS also sets the build's
# parallel jobs). Not part of CI: the build is a second one.
# Every report is written to build-tsan/reports/ (one file per process, named
# after its program), each program's output to build-tsan/logs/; the script
# lists the reports and fails when there is one. Reports inside libraries
# outside the project that are not built with the sanitizer are passed over as
# scripts/tsan-suppressions.txt says, each with its reason.
#   [program[:gtest filter]...] [-- gtest arguments...]
# Without programs it runs
# - the scene host's tests whole (EngineHostTests): its render, load, power
#   and timer threads;
# - the factory smoke test (LumerantProductsTests, *FactorySmoke*: its
#   shards are named Hosts/FactorySmokeShardTest...): every
#   scene host through the controller, the scene loaded on the load thread
#   while the loading screen draws, then drawn on the render thread, with
#   its sounds and, in the clock scenes, the water thread;
# - of the scene framework's program and each family's, the tests that start
#   threads of ours (THREAD_TESTS): the hosts' (*Host*: load and render
#   threads, a clock scene's water thread), the water thread's own, the
#   sounds' (*Sound*, *Chime*, *Music*: the audio library's worker thread)
#   and the globe's database and weather threads.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-runs.sh
THREAD_TESTS='*Host*:*Sound*:*Chime*:*Music*:WaterStepThread*:*ObjectsDB*:WeatherFetch*:WeatherLayer*:WeatherGlobe*'
# The soak tests run a scene's own steps for a long while on one thread (the
# traffic's "...StaysSound..." among them): nothing for this run to see.
THREAD_TESTS="$THREAD_TESTS-*Soak*"
entries=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  entries+=("$1")
  shift
done

BUILD_DIR=${TSAN_BUILD_DIR:-build-tsan}
sanitizer_configure "$BUILD_DIR" "-fsanitize=thread" "-fsanitize=thread"
if [ ${#entries[@]} -eq 0 ]; then
  entries=(EngineHostTests "LumerantProductsTests:*FactorySmoke*" "LumerantProductsCommonTests:$THREAD_TESTS")
  while read -r program; do
    entries+=("$program:$THREAD_TESTS")
  done < <(family_test_programs "$BUILD_DIR")
fi
# The suppressions hold for the build's own tools too: they run built with
# the sanitizer as well.
export TSAN_OPTIONS="suppressions=$(pwd)/scripts/tsan-suppressions.txt second_deadlock_stack=1 history_size=4 ${TSAN_OPTIONS:-}"
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" --target "${entries[@]%%:*}" BaseResources BaseFonts \
  EffectResources

sanitized_run "$BUILD_DIR" "${entries[@]}" "$@"
