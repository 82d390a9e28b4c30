#pragma once

// Opens the updater's "Updater.log" in "WorkingDir", else in the folder of
// "ExePath"; without either no log is written.
void InitLog();
