# What run-asan-tests.sh and run-tsan-tests.sh share: the sanitizer build
# folder, the scenes' test programs it defines, and the run of test programs
# JOBS at a time under one virtual X display and private session bus, with a
# log and a report folder per program. Sourced from the repository's root,
# not run.

SANITIZER_RUNS=$(realpath "${BASH_SOURCE[0]}")
source "$(dirname "$SANITIZER_RUNS")/failed-programs.sh"

log_heading() {
  echo "$1 failed (log: $LOGS/$1.log)"
}

# Configures <build dir> once with the compile and link flags given.
sanitizer_configure() {
  local dir=$1 flags=$2 link_flags=$3
  [ -f "$dir/build.ninja" ] && return 0
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMERANT_BUILD_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$link_flags" -DCMAKE_SHARED_LINKER_FLAGS="$link_flags"
}

# Prints the test program of each scene family the build defines: one per
# folder of tests/Lumerant/Products named after it (<Family>Tests, the camera
# interactions' among them; the shared folders' programs have other names).
family_test_programs() {
  local dir=$1 targets folder
  targets=$(ninja -C "$dir" -t targets all | sed -n 's/^\([A-Za-z0-9_]*Tests\): .*/\1/p')
  for folder in tests/Lumerant/Products/*/; do
    folder=$(basename "$folder")
    if grep -qx "${folder}Tests" <<<"$targets"; then
      echo "${folder}Tests"
    fi
  done
}

# Runs one entry "program[:gtest filter]" from the build's bin folder with
# the arguments after it; its sanitizer reports go to $REPORTS/<program>.<pid>
# (its child processes' too), its output to $LOGS/<program>.log.
sanitized_run_one() {
  local entry=$1 program filter status=0 start
  shift
  program=${entry%%:*}
  filter=
  [ "$program" = "$entry" ] || filter=--gtest_filter=${entry#*:}
  start=$(date +%s)
  (cd "$BIN" &&
    env ASAN_OPTIONS="log_path=$REPORTS/$program ${ASAN_OPTIONS:-}" \
      UBSAN_OPTIONS="log_path=$REPORTS/$program ${UBSAN_OPTIONS:-}" \
      TSAN_OPTIONS="log_path=$REPORTS/$program ${TSAN_OPTIONS:-}" \
      ${PRELOAD:+LD_PRELOAD="$PRELOAD"} "./$program" ${filter:+"$filter"} "$@") >"$LOGS/$program.log" 2>&1 || status=$?
  if [ $status -eq 0 ]; then
    echo "$program passed in $(($(date +%s) - start)) s"
  else
    echo "$program FAILED (exit status $status) in $(($(date +%s) - start)) s"
    : >"$LOGS/$program.failed"
  fi
}

# sanitized_run <build dir> <entry...> [-- gtest arguments...]
# Runs the entries JOBS at a time, then shows each failed program's failures
# and each report's findings; answers 1 when a program failed or a sanitizer
# reported, 0 else. PRELOAD names libraries the programs start with.
sanitized_run() {
  local dir=$1 entries=() start failed=0 reports report
  shift
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    entries+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  BIN=$(cd "$dir/bin" && pwd)
  REPORTS=$(cd "$dir" && pwd)/reports
  LOGS=$(cd "$dir" && pwd)/logs
  rm -rf "$REPORTS" "$LOGS"
  mkdir -p "$REPORTS" "$LOGS"
  export BIN REPORTS LOGS PRELOAD
  export LIBGL_ALWAYS_SOFTWARE=1
  local jobs=${JOBS:-$(nproc)}
  echo "Running ${#entries[@]} programs, $jobs at a time; logs in $LOGS"
  start=$(date +%s)
  # One display and bus for every program; -noreset: a server that resets
  # whenever its last client leaves refuses the connections that arrive
  # meanwhile. Each run sources this file anew: xvfb-run's shell drops
  # exported functions.
  printf '%s\n' "${entries[@]}" |
    xvfb-run -a -s "-screen 0 1280x720x24 +extension RANDR +extension GLX -noreset" dbus-run-session -- \
      xargs -P "$jobs" -I{} bash -c 'source "$1" && shift && sanitized_run_one "$@"' _ "$SANITIZER_RUNS" {} "$@"
  echo "All programs ran in $(($(date +%s) - start)) s ($jobs at a time)"

  show_failed_programs "$LOGS" log_heading "${entries[@]%%:*}" || failed=1
  reports=$(find "$REPORTS" -type f | sort)
  if [ -n "$reports" ]; then
    failed=1
    echo "Sanitizer reports:"
    for report in $reports; do
      echo "== $report"
      grep -E "^(==[0-9]+==)?(ERROR|WARNING|SUMMARY): |runtime error:" "$report" | sort | uniq -c | head -20
    done
  fi
  return $failed
}
