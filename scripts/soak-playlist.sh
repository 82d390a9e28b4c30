#!/usr/bin/env bash
# Runs the real program for a while with its playlist (all scenes, in order)
# cycling every few seconds, on a virtual X display with a private home, and
# prints its resident memory, threads and open files at each scene switch, so
# that a scene switch that leaves something behind shows as a rising curve.
#   soak-playlist.sh [minutes, default 60] [seconds per scene, default 20]
# BUILD_DIR names the build folder (default build; build the target
# LumerantProgram first). Cycling is the program's own: "CycleWallpapers" on
# with the period "Every 5 minutes"; every few seconds the script removes the
# moment of the last change ("Product Selection"/"ProductChangeDate") from the
# program's settings file, and a period counted from no moment is over, so
# the program's next cycle check (every second) moves to the next scene.
# Each sample is taken after the scene has played its seconds, just before
# the next switch, and names the round and the scene (from the program's log,
# "Lumerant.log" in the program folder). The summary at the end gives each
# full round's end (a round that ended) and each scene's value in every
# round, the scene whose value grew most first: its latest value against its
# value in the first round.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
per_scene=${2:-20}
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
samples=$home/samples.tsv

export LIBGL_ALWAYS_SOFTWARE=1 SOAK_MINUTES=$minutes SOAK_PER_SCENE=$per_scene SOAK_CONF=$conf SOAK_SAMPLES=$samples
cd "$build/bin"
xvfb-run -a -s "-screen 0 1280x720x24 +extension RANDR +extension GLX -noreset" dbus-run-session -- bash -c '
  set -u
  ./Lumerant -hidden >"$HOME/Lumerant.out" 2>&1 &
  pid=$!
  start=$(date +%s)
  end=$((start + SOAK_MINUTES * 60))
  next_switch=$((start + SOAK_PER_SCENE))
  round=1
  position=0
  first=
  previous=
  printf "%8s %5s %4s %8s %6s %6s  %s\n" seconds round pos rss_mb threads fds scene
  while kill -0 "$pid" 2>/dev/null; do
    now=$(date +%s)
    [ "$now" -ge "$end" ] && break
    if [ "$now" -ge "$next_switch" ]; then
      scene=$(sed -n "s/.*SetNextProduct: *\"\(.*\)\"$/\1/p" Lumerant.log 2>/dev/null | tail -1)
      # A scene that has not changed yet (a slow start) keeps its place.
      if [ -z "$first" ]; then
        first=$scene
        position=1
      elif [ "$scene" != "$previous" ]; then
        if [ "$scene" = "$first" ]; then
          round=$((round + 1))
          position=0
        fi
        position=$((position + 1))
      fi
      previous=$scene
      rss=$(awk "/^VmRSS:/ { printf \"%.1f\", \$2 / 1024 }" "/proc/$pid/status")
      threads=$(awk "/^Threads:/ { print \$2 }" "/proc/$pid/status")
      fds=$(ls "/proc/$pid/fd" | wc -l)
      printf "%8d %5d %4d %8s %6s %6s  %s\n" $((now - start)) "$round" "$position" "$rss" "$threads" "$fds" "$scene"
      printf "%d\t%d\t%s\t%s\n" "$round" "$position" "$scene" "$rss" >>"$SOAK_SAMPLES"
      sed -i "/^ProductChangeDate=/d" "$SOAK_CONF"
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
[ -s "$samples" ] || exit 0
awk -F '\t' '
  { rss[$3, $1] = $4; last[$1] = $4; latest[$3] = $4; if (!($3 in pos)) { pos[$3] = $2; order[++scenes] = $3 } rounds = $1 }
  END {
    printf "\nRound ends (rss_mb):"
    for (r = 1; r < rounds; r++) printf " %s", last[r]
    printf "\n"
    if (rounds < 2) { print "No second round."; exit }
    printf "\nPer scene, largest growth (latest value against round 1) first:\n"
    printf "%9s %7s %4s", "growth", "%", "pos"
    for (r = 1; r <= rounds; r++) printf " %8s", "round" r
    printf "  scene\n"
    fflush()
    sort = "sort -k1,1gr"
    for (i = 1; i <= scenes; i++) {
      s = order[i]
      growth = ((s, 1) in rss) ? latest[s] - rss[s, 1] : 0
      line = sprintf("%+9.1f %+6.1f%% %4d", growth, ((s, 1) in rss) ? 100 * growth / rss[s, 1] : 0, pos[s])
      for (r = 1; r <= rounds; r++) line = line sprintf(" %8s", ((s, r) in rss) ? rss[s, r] : "-")
      print line "  " s | sort
    }
    close(sort)
  }' "$samples"
