#pragma once

// Loads the catalogue, creates the built-in playlists on a first start, makes
// the playlist of "PlaylistID" current (the built-in scenes when no playlist
// has that id), gives the product manager the selected tags as its filter and
// selects the start-up scene; false (exit code 4) when the catalogue cannot
// be loaded.
bool InitProductManager();

// Hands the selected start-up scene to the screensaver controller, which
// starts it, and lets the controller follow every later choice.
void StartStartupProduct();

// Gives the screensaver controller its input pump, its idle check and the
// global shortcut of "ScreensaverShortcut", and follows that setting.
void WireScreensaverController();

// Hides every display window of the process, so that the desktop shows its
// own wallpaper again.
void HideDisplayWindows();
