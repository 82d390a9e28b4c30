#!/usr/bin/env bash
# Builds and runs the whole test suite under a virtual X display and a
# private session bus. Arguments are passed on to ctest (for example -R Tuning).
# Without arguments a second pass follows: each test program whole and
# shuffled (scripts/run-shuffled-tests.sh), so that state a test leaves behind fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
export LIBGL_ALWAYS_SOFTWARE=1
# -noreset: a server that resets whenever its last client leaves refuses the
# connections that arrive meanwhile.
XVFB_ARGS="-screen 0 1280x720x24 +extension RANDR +extension GLX -noreset"
# A test that hangs until its time-out is run once more (the log shows both
# runs): a rare stall of the virtual display or the software GL driver under a
# full machine must not fail the whole run, while a test that fails, or hangs
# again, still does.
xvfb-run -a -s "$XVFB_ARGS" \
  dbus-run-session -- \
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "${JOBS:-$(nproc)}" --repeat after-timeout:2 "$@"
if [ $# -eq 0 ]; then
  exec xvfb-run -a -s "$XVFB_ARGS" dbus-run-session -- bash scripts/run-shuffled-tests.sh
fi
