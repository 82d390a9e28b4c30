#pragma once

class Settings;

// Makes the desktop's login start entry follow "StartAtLogin": on, the entry
// that runs the updater of this program's installation (which starts the
// program at login) is written, and rewritten when the program has moved;
// off, it is removed. Applied at once and on every change of the setting.
void FollowStartAtLogin(Settings* settings);

// Writes or removes the entry; logs when it cannot.
void ApplyStartAtLogin(bool on);
