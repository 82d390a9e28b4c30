#pragma once

// Opens the updater's "Updater.log" in "WorkingDir", else in the folder of
// the main program ("ExePath", or an installation's program); in the user's
// state folder instead when the updater may not write there (an installed
// updater). Without either folder no log is written.
void InitLog();
