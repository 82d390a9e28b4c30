#pragma once

class HostedProduct;
class PSProduct;
class QObject;

// Loads the catalogue, creates the built-in playlists on a first start, makes
// the playlist of "PlaylistID" current (the built-in scenes when no playlist
// has that id), gives the product manager the selected tags as its filter and
// selects the start-up scene; false (exit code 4) when the catalogue cannot
// be loaded or no start-up scene was selected.
bool InitProductManager();

// Makes the compiled-in style sheet the application's; Qt's look stays when it is missing.
void LoadStyleSheet();

// The hosted content of a catalogue entry when a supported update of it is
// installable; else null.
HostedProduct* FindSceneUpdate(const PSProduct& product);

// Starts the downloads of the installed scenes that have updates; the scene
// on the desktop is left first (a timer, child of parent, waits until it is
// not loading). True when any scene is updated.
bool UpdateInstalledScenes(QObject* parent);

// Hands the selected start-up scene to the screensaver controller, which
// starts it, and lets the controller follow every later choice.
void StartStartupProduct();

// Gives the screensaver controller its input pump, its idle check and the
// global shortcut of "ScreensaverShortcut", and follows that setting.
void WireScreensaverController();

// Hides every display window of the process, so that the desktop shows its
// own wallpaper again.
void HideDisplayWindows();
