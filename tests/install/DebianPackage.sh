#!/usr/bin/env bash
# Makes the Debian package of what the build has made into a temporary
# folder and checks it: the run-time packages among its dependencies and no
# development package, and the programs, libraries and desktop files in the
# GNU folders below /usr.
#   DebianPackage.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" > "$work/cpack.log") || { cat "$work/cpack.log" >&2; fail "cpack"; }
package=$(ls "$work"/lumerant_*_amd64.deb)
info=$(dpkg-deb --info "$package")
depends=$(printf '%s\n' "$info" | sed -n 's/^ Depends: //p')
echo "Depends: $depends"
for dependency in libqt6core6 libqt6widgets6 libogre1.12.10 libsdl2-2.0-0 libcurl4 libzip4 libopenal1 \
  gstreamer1.0-plugins-good gstreamer1.0-libav; do
  grep -q "\(^\|, \)$dependency\b" <<<"$depends" || fail "$dependency is not a dependency"
done
grep -q -- "-dev\b" <<<"$depends" && fail "a development package is a dependency"
# The lists are searched as here-strings: grep -q leaves a pipe at its first
# match, and a long list's writer would then fail the pipeline.
contents=$(dpkg-deb --contents "$package" | awk '{ print $6 }')
for file in ./usr/bin/Lumerant ./usr/libexec/lumerant/LumerantUpdater ./usr/libexec/lumerant/LumerantCrashHandler \
  ./usr/lib/lumerant/LumerantScenes.so ./usr/share/lumerant/Wallpapers.plist \
  ./usr/share/applications/example.orvella.Lumerant.desktop ./usr/share/metainfo/example.orvella.Lumerant.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/example.orvella.Lumerant.png; do
  grep -qx -- "$file" <<<"$contents" || fail "$file is not in the package"
done
echo "$(basename "$package") holds the installation with its run-time dependencies."
