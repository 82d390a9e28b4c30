#!/usr/bin/env bash
# Makes the catalogue's scene pictures and preview videos again from the scenes
# themselves: builds the maker (tools/ScenePictures) and the scene kits, then
# runs the maker for each scene under a virtual X server with software GL, a
# few scenes at a time, into the repository's
#   resources/Catalogue/Pictures/<image>.jpg, <thumbnail>@2x.jpg
#   resources/Catalogue/Videos/<Name_>.mp4, hd/<Name_>.mp4
# at the moments that resources/Catalogue/PreviewMoments.txt gives.
#   scripts/make-scene-pictures.sh [catalogue code...]   (default: every scene with a picture)
# BUILD_DIR names the build folder (default build), SCENE_JOBS the scenes run at
# once (default 3). A scene that fails is named with its log and the others go
# on; the script fails at the end when any failed. Needs xvfb-run and
# GStreamer's tools with x264enc (gstreamer1.0-plugins-ugly).
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
JOBS=${SCENE_JOBS:-3}
CATALOGUE=$PWD/resources/Catalogue

if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
fi
nice ninja -C "$BUILD" -j3 ScenePictures || exit 1
MAKER=$(realpath "$BUILD/bin/ScenePictures")

if [ "$#" -gt 0 ]; then
  codes=("$@")
else
  # The codes of the entries that name a picture.
  mapfile -t codes < <(awk '
    /<dict>/ && depth++ == 0 { code = ""; image = 0 }
    /<\/dict>/ && --depth == 0 { if (code != "" && image) print code }
    depth == 1 && /<key>code<\/key>/ { getline; gsub(/[^0-9]/, ""); code = $0 }
    depth == 1 && /<key>image<\/key>/ { image = 1 }
  ' "$CATALOGUE/Wallpapers.plist")
fi

LOGS=$(mktemp -d /tmp/scene-pictures.XXXXXX)
picture() {
  local code=$1
  # Each scene its own X server, searched for from a number of its own.
  TZ=UTC LANG=C ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 timeout 1200 \
    xvfb-run -a -n $((400 + code)) -s "-screen 0 1280x720x24 +extension GLX -noreset" \
    "$MAKER" "$CATALOGUE/Wallpapers.plist" "$CATALOGUE/PreviewMoments.txt" "$code" "$CATALOGUE" \
    > "$LOGS/$code.log" 2>&1
  echo $? > "$LOGS/$code.status"
}
export -f picture
export MAKER CATALOGUE LOGS

start=$SECONDS
printf '%s\n' "${codes[@]}" | xargs -P "$JOBS" -I{} bash -c 'picture {}; echo "scene {}: exit $(cat "$LOGS/{}.status")"'

failed=()
for code in "${codes[@]}"; do
  if [ "$(cat "$LOGS/$code.status" 2>/dev/null)" != 0 ]; then
    failed+=("$code")
    echo "Scene $code failed; its log is $LOGS/$code.log:"
    grep -v '\[0m$' "$LOGS/$code.log" | tail -5
  fi
done
echo "${#codes[@]} scenes in $((SECONDS - start)) s; pictures $(du -sh "$CATALOGUE/Pictures" | cut -f1), videos $(du -sh "$CATALOGUE/Videos" | cut -f1)."
if [ "${#failed[@]}" -gt 0 ]; then
  echo "Failed: ${failed[*]}"
  exit 1
fi
rm -rf "$LOGS"
