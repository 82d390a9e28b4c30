#!/usr/bin/env bash
# Runs the real program for a while with its playlist (all scenes, in order)
# cycling every few seconds, on a virtual X display with a private home, and
# prints its resident memory, threads and open files over time, so that a
# scene switch that leaves something behind shows as a rising curve.
#   soak-playlist.sh [minutes, default 60] [seconds per scene, default 20] [seconds per sample, default 60]
# BUILD_DIR names the build folder (default build; build the target
# LumerantProgram first). Cycling is the program's own: "CycleWallpapers" on
# with the period "Every 5 minutes"; every few seconds the script removes the
# moment of the last change ("Product Selection"/"ProductChangeDate") from the
# program's settings file, and a period counted from no moment is over, so
# the program's next cycle check (every second) moves to the next scene.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
per_scene=${2:-20}
per_sample=${3:-60}
build=$(cd "${BUILD_DIR:-build}" && pwd)

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
export XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_CONFIG_HOME/Orvella" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
BUILD_DIR=$build bash scripts/install-scene-kits.sh >/dev/null
conf=$XDG_CONFIG_HOME/Orvella/Lumerant.conf
printf '[General]\nPlaylistID=1\nCycleWallpapers=true\nCyclingPeriodNumber=1\nShuffleWallpapers=false\n' >"$conf"

export LIBGL_ALWAYS_SOFTWARE=1 SOAK_MINUTES=$minutes SOAK_PER_SCENE=$per_scene SOAK_PER_SAMPLE=$per_sample SOAK_CONF=$conf
cd "$build/bin"
xvfb-run -a -s "-screen 0 1280x720x24 +extension RANDR +extension GLX -noreset" dbus-run-session -- bash -c '
  set -u
  ./Lumerant -hidden >"$HOME/Lumerant.out" 2>&1 &
  pid=$!
  start=$(date +%s)
  end=$((start + SOAK_MINUTES * 60))
  next_switch=$((start + SOAK_PER_SCENE))
  next_sample=$start
  switches=0
  printf "%8s %8s %8s %6s %6s\n" seconds switches rss_mb threads fds
  while kill -0 "$pid" 2>/dev/null; do
    now=$(date +%s)
    if [ "$now" -ge "$next_sample" ]; then
      rss=$(awk "/^VmRSS:/ { printf \"%.1f\", \$2 / 1024 }" "/proc/$pid/status")
      threads=$(awk "/^Threads:/ { print \$2 }" "/proc/$pid/status")
      fds=$(ls "/proc/$pid/fd" | wc -l)
      printf "%8d %8d %8s %6s %6s\n" $((now - start)) "$switches" "$rss" "$threads" "$fds"
      next_sample=$((next_sample + SOAK_PER_SAMPLE))
    fi
    [ "$now" -ge "$end" ] && break
    if [ "$now" -ge "$next_switch" ]; then
      sed -i "/^ProductChangeDate=/d" "$SOAK_CONF"
      switches=$((switches + 1))
      next_switch=$((now + SOAK_PER_SCENE))
    fi
    sleep 1
  done
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "Lumerant ended early:"; tail -20 "$HOME/Lumerant.out"; exit 1
  fi
  kill -TERM "$pid"
  wait "$pid" || true
'
