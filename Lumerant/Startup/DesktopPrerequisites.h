#pragma once

// Checks that the desktop can take a wallpaper layer: the display has the
// extensions the layer needs and a window to place the wallpaper in; then
// asks the desktop to repaint. False (and logged) when either is missing.
bool PrepareToRunWallpapers();
