#!/usr/bin/env bash
# Installs the scene kits that the build writes into the program folder as the
# program's scene content, where downloaded content goes
# ($XDG_DATA_HOME/Orvella/Lumerant/<product id>/ with a "ContentInfo.plist"),
# so that the scenes built here play. A kit goes under the product id of the
# catalogue entries of its host class. Content of another version (downloaded
# content) is left as it is.
# CONTENT_DIR names another content folder (an installation's "Content");
# with KIT_LINKS, a folder relative to each product's content folder that
# holds the kits, a product's content links to its kit's files there instead
# of holding copies (the install step, which installs the kits once).
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${BUILD_DIR:-build}/bin
CONTENT=${CONTENT_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Orvella/Lumerant}
# The content version the program accepts for a product: the first release,
# but for the products whose content the program takes only from a later one.
content_version() {
  case "$1" in
    LumerantWin.rimeholt) echo 1.2.0 ;;
    LumerantWin.finnavar_corvenne) echo 1.1.0 ;;
    *) echo 1.0.0 ;;
  esac
}

# "<host class>=<product id>" for each catalogue entry with hosted content.
products=$(awk '
  /<key>class<\/key>/     { getline; gsub(/.*<string>|<\/string>.*/, ""); class = $0 }
  /<key>productId<\/key>/ { getline; gsub(/.*<string>|<\/string>.*/, ""); if (class != "") print class "=" $0; class = "" }
' resources/Catalogue/Wallpapers.plist | sort -u)

while IFS='=' read -r class folder; do
  # A kit this build has not written yet (its family not built) is left for a later run.
  if [ ! -d "$BIN/Resources/$folder" ]; then
    echo "The $folder scene kit is not built; its scenes are not installed."
    continue
  fi
  for product in $(printf '%s\n' "$products" | sed -n "s/^$class=//p"); do
    target=$CONTENT/$product
    version=$(content_version "$product")
    if [ -f "$target/ContentInfo.plist" ] && ! grep -q "<string>$version</string>" "$target/ContentInfo.plist"; then
      continue
    fi
    rm -rf "$target"
    mkdir -p "$target"
    if [ -n "${KIT_LINKS:-}" ]; then
      for entry in "$BIN/Resources/$folder"/*; do
        ln -s "$KIT_LINKS/$folder/$(basename "$entry")" "$target/"
      done
    else
      cp -R "$BIN/Resources/$folder/." "$target/"
    fi
    printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
      "<plist version=\"1.0\"><dict><key>ContentVersion</key><string>$version</string></dict></plist>" \
      > "$target/ContentInfo.plist"
    echo "Installed the $folder scene kit as $product."
  done
done < "$BIN/Resources/SceneKits.txt"
