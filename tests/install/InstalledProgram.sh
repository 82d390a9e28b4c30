#!/usr/bin/env bash
# Installs what the build has made into a temporary prefix, makes the
# installation read-only and starts the installed program from it on the
# test's X display with a private home: it must find its libraries and
# content there, play an installed scene kit, write its log (and the
# updater's) into the user's state folder and write nothing into the
# installation. The menu entry and the metadata must pass the desktop's
# validators, and the programs carry run paths to the library folder.
#   InstalledProgram.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -TERM "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log" >&2; fail "install"; }
id=example.orvella.Lumerant
for file in bin/Lumerant libexec/lumerant/LumerantUpdater libexec/lumerant/LumerantCrashHandler \
  lib/lumerant/LumerantScenes.so lib/lumerant/libbass.so share/lumerant/Wallpapers.plist \
  share/lumerant/Resources/Base share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
readelf -d "$prefix/bin/Lumerant" | grep -q 'R.*PATH.*\$ORIGIN/\.\./lib/lumerant' || fail "no run path in Lumerant"
readelf -d "$prefix/libexec/lumerant/LumerantUpdater" | grep -q 'R.*PATH.*\$ORIGIN/\.\./\.\./lib/lumerant' \
  || fail "no run path in LumerantUpdater"
grep -qx "Exec=\"$prefix/bin/Lumerant\"" "$prefix/share/applications/$id.desktop" || fail "menu entry's Exec"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

# A scene kit the build wrote is installed content of its catalogue entry:
# the pendulum clock's, a light scene, when it is built.
kit_product=LumerantWin.tickerand
[ -d "$prefix/share/lumerant/Content/$kit_product" ] || kit_product=$(ls "$prefix/share/lumerant/Content" | head -1)
[ -n "$kit_product" ] && [ -f "$prefix/share/lumerant/Content/$kit_product/ContentInfo.plist" ] \
  || fail "no scene kit installed as content"

chmod -R a-w "$prefix"
home=$work/home
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
export XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_CONFIG_HOME/Orvella" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The scene of the installed kit plays as the wallpaper.
entry=$(awk -v product="$kit_product" '
  /<key>code<\/key>/      { getline; gsub(/.*<integer>|<\/integer>.*/, ""); code = $0 }
  /<key>name<\/key>/      { getline; gsub(/.*<string>|<\/string>.*/, ""); name = $0 }
  /<key>productId<\/key>/ { getline; gsub(/.*<string>|<\/string>.*/, ""); if ($0 == product) { print code "\t" name; exit } }
' "$prefix/share/lumerant/Wallpapers.plist")
code=${entry%%$'\t'*}
name=${entry#*$'\t'}
[ -n "$code" ] && [ -n "$name" ] || fail "no catalogue entry for $kit_product"
printf '[General]\nPlaylistID=1\nCycleWallpapers=false\nWallpaperNumber=%s\n' "$code" \
  > "$XDG_CONFIG_HOME/Orvella/Lumerant.conf"
touch "$work/started"
state=$XDG_STATE_HOME/Orvella/Lumerant

cd "$home"
"$prefix/bin/Lumerant" -hidden > "$work/program.out" 2>&1 &
program_pid=$!
for _ in $(seq 1 120); do
  grep -q "StartScreensaver:.*created\." "$state/Lumerant.log" 2>/dev/null && break
  kill -0 "$program_pid" 2>/dev/null || { cat "$state/Lumerant.log" "$work/program.out" >&2 || true; fail "the program ended"; }
  sleep 1
done
grep -q "Starting Lumerant" "$state/Lumerant.log" || fail "no log in the state folder"
grep -qF "StartScreensaver: \"$name\" created." "$state/Lumerant.log" \
  || { cat "$state/Lumerant.log" >&2; fail "the installed scene $name did not start"; }
grep -q "Can't load\|Can't create wallpaper" "$state/Lumerant.log" && { cat "$state/Lumerant.log" >&2; fail "a part was not found"; }
sleep 3
kill -0 "$program_pid" 2>/dev/null || fail "the program ended while its scene played"
kill -TERM "$program_pid"
wait "$program_pid" || true
program_pid=""
[ -f "$state/CrashHandler.log" ] || fail "no crash handler log in the state folder"

# The installed updater logs beside the program.
"$prefix/libexec/lumerant/LumerantUpdater" &
updater_pid=$!
sleep 2
kill -TERM "$updater_pid"
wait "$updater_pid" || true
grep -q "Updater started." "$state/Updater.log" || fail "no updater log in the state folder"

written=$(find "$prefix" -newer "$work/started")
[ -z "$written" ] || fail "written into the installation: $written"
echo "The installed program ran from $prefix and logged into $state."
