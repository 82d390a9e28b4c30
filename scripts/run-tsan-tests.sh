#!/usr/bin/env bash
# Builds the scene host's tests (the timer list among them) with
# ThreadSanitizer into build-tsan/ and runs them whole under a virtual X
# display and a private session bus. Not part of CI: the build is a second one.
# Every report is written to build-tsan/tsan/ (one file per process); the
# script lists them and fails when there is one.
#   [gtest arguments...]   passed on, for example --gtest_filter='TimerQueue*'
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${TSAN_BUILD_DIR:-build-tsan}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMERANT_BUILD_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS="-fsanitize=thread" -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread"
fi
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" --target EngineHostTests BaseResources BaseFonts

REPORTS=$(cd "$BUILD_DIR" && pwd)/tsan
rm -rf "$REPORTS"
mkdir -p "$REPORTS"
export TSAN_OPTIONS="log_path=$REPORTS/report second_deadlock_stack=1 history_size=4 ${TSAN_OPTIONS:-}"
export LIBGL_ALWAYS_SOFTWARE=1
status=0
(cd "$BUILD_DIR/bin" && xvfb-run -a -s "-screen 0 1280x720x24 +extension RANDR +extension GLX -noreset" \
  dbus-run-session -- ./EngineHostTests "$@") || status=$?

reports=$(find "$REPORTS" -type f | sort)
if [ -n "$reports" ]; then
  echo "ThreadSanitizer reports:"
  for report in $reports; do
    echo "== $report"
    grep -E "^WARNING: ThreadSanitizer|^SUMMARY: ThreadSanitizer" "$report" | sort | uniq -c
  done
  exit 1
fi
exit $status
