#pragma once

// Loads the catalogue and gives the product manager the selected tags as its
// filter; false (exit code 4) when the catalogue cannot be loaded.
bool InitProductManager();

// Gives the screensaver controller its input pump, its idle check and the
// global shortcut of "ScreensaverShortcut", and follows that setting.
void WireScreensaverController();

// Hides every display window of the process, so that the desktop shows its
// own wallpaper again.
void HideDisplayWindows();
