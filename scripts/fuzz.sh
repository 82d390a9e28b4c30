#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers into build-fuzz/ and
# runs them by hand; needs clang and libclang-rt-14-dev (scripts/install-deps.sh).
#
#   scripts/fuzz.sh                 every target for FUZZ_RUNS runs (default 10000000)
#   scripts/fuzz.sh SceneFile ...   only these targets
#   scripts/fuzz.sh --replay        every target once over its seeds and reproducers
#
# FUZZ_TIME (seconds) caps each target's run, FUZZ_JOBS runs that many fuzzing
# processes per target (default: one, in this process). A target's corpus grows in
# build-fuzz/fuzz/<Target>/corpus; what it finds lands in build-fuzz/fuzz/<Target>/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
RUNS=${FUZZ_RUNS:-10000000}
TARGETS=(SceneFile TangentFile BlobRecords TextureHeader ValuesFile TextTable AnimationScript MipMapBiases InteractionFile SceneScript Font Plist
  UpdateInfo CrashDumpMessages WaterFile ClockWaterState PondTable ObjectsDb CameraState
  WeatherFeed GrassCache PlaneZones
  ConstellationFile HeightMap PhysicNodeName TimeZoneFile GeometryCache Pn2File)

if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: the fuzz targets need clang (scripts/install-deps.sh)" >&2
  exit 1
fi

replay=0
if [ "${1:-}" = "--replay" ]; then
  replay=1
  shift
fi
if [ "$#" -gt 0 ]; then TARGETS=("$@"); fi

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMERANT_FUZZ=ON -DLUMERANT_BUILD_BENCHMARKS=OFF
fi
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" --target fuzzers

# Leaks of one input are reported as faults too; OGRE's managers keep what
# they own until the process ends.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
status=0
for target in "${TARGETS[@]}"; do
  fuzzer="$BUILD_DIR/bin/${target}Fuzzer"
  files="$BUILD_DIR/fuzz/$target"
  if [ "$replay" = 1 ]; then
    echo "== $target: seeds and reproducers"
    folders=("$files/seeds")
    if [ -d "$files/reproducers" ]; then folders+=("$files/reproducers"); fi
    find "${folders[@]}" -type f -print0 | sort -z | xargs -0 -r "$fuzzer" -runs=1 || status=1
    continue
  fi
  mkdir -p "$files/corpus" "$files/findings"
  echo "== $target: $RUNS runs"
  inputs=("$files/corpus" "$files/seeds")
  if [ -d "$files/reproducers" ]; then inputs+=("$files/reproducers"); fi
  "$fuzzer" "${inputs[@]}" -runs="$RUNS" \
    ${FUZZ_TIME:+-max_total_time=$FUZZ_TIME} ${FUZZ_JOBS:+-jobs=$FUZZ_JOBS -workers=$FUZZ_JOBS} \
    -artifact_prefix="$files/findings/" -print_final_stats=1 2>&1 | tail -n 30 || status=1
done
exit "$status"
