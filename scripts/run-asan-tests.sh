#!/usr/bin/env bash
# Builds the scenes' test programs with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs each whole under a
# virtual X display and a private session bus, JOBS at a time (JOBS also sets
# the build's parallel jobs). Not part of CI: the build is a second one.
# Every report is written to build-asan/reports/ (one file per process, named
# after its program), each program's output to build-asan/logs/; the script
# lists the reports and fails when there is one.
#   [program...] [-- gtest arguments...]
# The programs default to every family's tests (<Family>Tests, the camera
# interactions' among them), the scene framework's (LumerantProductsCommonTests)
# and the factory smoke test's (LumerantProductsTests); the arguments after
# "--" are passed to each, for example --gtest_filter='Fog*'.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-runs.sh
programs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  programs+=("$1")
  shift
done

BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
# The vptr check stays off: OGRE's singleton template casts to the derived
# class inside the base's constructor, in every engine singleton.
sanitizer_configure "$BUILD_DIR" "-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer" \
  "-fsanitize=address,undefined"
if [ ${#programs[@]} -eq 0 ]; then
  mapfile -t programs < <(family_test_programs "$BUILD_DIR")
  programs+=(LumerantProductsCommonTests LumerantProductsTests)
fi
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" --target "${programs[@]}" BaseResources BaseFonts EffectResources

# OGRE 1.12's image codec allocates pictures with malloc and its Image frees
# them with delete[]: that mismatch is the library's, on every texture load.
export ASAN_OPTIONS="detect_leaks=1 alloc_dealloc_mismatch=0 ${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/asan-suppressions.txt print_suppressions=0 ${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1 ${UBSAN_OPTIONS:-}"
# The engine's plugins and the GL driver are unloaded before the leak check
# runs, which would then take what they keep for leaks it cannot name: they
# stay loaded to the end (the sanitizer's run-time first, as it must be).
LIBS=/usr/lib/x86_64-linux-gnu
PRELOAD="$(${CXX:-c++} -print-file-name=libasan.so) $LIBS/dri/swrast_dri.so $LIBS/OGRE/RenderSystem_GL3Plus.so"
PRELOAD="$PRELOAD $LIBS/OGRE/Codec_STBI.so"
# The GL dispatch library loads Mesa's GLX library itself and unloads it at
# exit, before the leak check: the string Mesa builds once per process as the
# first context is made, and keeps in a static of its own, then has no owner
# the check can see and no module to name its frame by.
PRELOAD="$PRELOAD $LIBS/libGLX_mesa.so.0"
# The programs outside the project that the tests start by name (a private X
# server, the locale compiler) start without those libraries: they are not
# built with the sanitizers, whose run-time would report their own leaks and
# end them with its exit status.
OUTSIDE=$(cd "$BUILD_DIR" && pwd)/outside-programs
mkdir -p "$OUTSIDE"
for outside in Xvfb localedef; do
  printf '#!/bin/sh\nexec env -u LD_PRELOAD %s "$@"\n' "$(command -v "$outside")" >"$OUTSIDE/$outside"
  chmod +x "$OUTSIDE/$outside"
done
export PATH="$OUTSIDE:$PATH"
sanitized_run "$BUILD_DIR" "${programs[@]}" "$@"
