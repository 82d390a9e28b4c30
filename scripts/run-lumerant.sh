#!/usr/bin/env bash
# Builds Lumerant and starts it. The program folder (build/bin) is also its
# working folder: the build puts the catalogue and its pictures there.
# Runs on the user's X display, or on a virtual one (xvfb-run) when DISPLAY
# is unset. The scenes built here are installed as the program's scene
# content first. Arguments are passed to the program (for example -hidden).
# Ctrl+C ends it normally, so that it keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The program alone: scripts/run-tests.sh builds the tests.
bash scripts/build.sh LumerantProgram
bash scripts/install-scene-kits.sh
cd "${BUILD_DIR:-build}/bin"
if [ -n "${DISPLAY:-}" ]; then
  exec ./Lumerant "$@"
fi

echo "DISPLAY is not set: running Lumerant on a virtual X display."
# The virtual display must outlive the program: Ctrl+C goes to the program
# alone, and the display ends after it.
pidfile=$(mktemp)
setsid xvfb-run -a -s "-screen 0 1280x720x24 +extension RANDR +extension GLX" \
  sh -c 'echo $$ > "$0"; exec ./Lumerant "$@"' "$pidfile" "$@" &
runner=$!
stop() {
  if [ -s "$pidfile" ]; then kill -TERM "$(cat "$pidfile")" 2>/dev/null || true; fi
}
trap stop INT TERM
status=0
while true; do
  wait "$runner" && status=0 || status=$?
  kill -0 "$runner" 2>/dev/null || break
done
rm -f "$pidfile"
exit "$status"
