#!/usr/bin/env bash
# Builds test programs with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs each whole under a virtual X display and a
# private session bus. Not part of CI: the build is a second one.
# Every report is written to build-asan/asan/ (one file per process); the
# script lists them and fails when there is one.
#   [program...] [-- gtest arguments...]
# The programs default to the scene framework's tests (LumerantProductsCommonTests);
# the arguments after "--" are passed to each, for example --gtest_filter='Fog*'.
set -euo pipefail
cd "$(dirname "$0")/.."
programs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  programs+=("$1")
  shift
done
[ $# -gt 0 ] && shift
[ ${#programs[@]} -gt 0 ] || programs=(LumerantProductsCommonTests)

BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
# The vptr check stays off: OGRE's singleton template casts to the derived
# class inside the base's constructor, in every engine singleton.
FLAGS="-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMERANT_BUILD_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" --target "${programs[@]}" BaseResources BaseFonts EffectResources

REPORTS=$(cd "$BUILD_DIR" && pwd)/asan
rm -rf "$REPORTS"
mkdir -p "$REPORTS"
SUPPRESSIONS=$(pwd)/scripts/asan-suppressions.txt
export ASAN_OPTIONS="log_path=$REPORTS/report detect_leaks=1 ${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$SUPPRESSIONS print_suppressions=0 ${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="log_path=$REPORTS/report print_stacktrace=1 ${UBSAN_OPTIONS:-}"
export LIBGL_ALWAYS_SOFTWARE=1
status=0
for program in "${programs[@]}"; do
  echo "== $program"
  (cd "$BUILD_DIR/bin" && xvfb-run -a -s "-screen 0 1280x720x24 +extension RANDR +extension GLX -noreset" \
    dbus-run-session -- "./$program" "$@") || status=$?
done

reports=$(find "$REPORTS" -type f | sort)
if [ -n "$reports" ]; then
  echo "Sanitizer reports:"
  for report in $reports; do
    echo "== $report"
    grep -E "^(==[0-9]+==)?(ERROR|WARNING|SUMMARY): |runtime error:" "$report" | sort | uniq -c | head -20
  done
  exit 1
fi
exit $status
