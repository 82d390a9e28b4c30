#!/usr/bin/env bash
# Builds and runs the whole test suite under a virtual X display and a
# private session bus. Arguments are passed on to ctest (for example -R Tuning).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 1280x720x24 +extension RANDR +extension GLX" \
  dbus-run-session -- \
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
