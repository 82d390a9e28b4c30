#pragma once

#include <QString>

// True when the folder (or the folder of the file) that the path names holds
// the catalogue "Wallpapers.plist"; only absolute paths qualify.
bool ContainsCatalogue(const QString& path);

// Makes the first folder that holds the catalogue the current directory: the
// program's folder (a build), the content folder of the program's
// installation, then the settings "WorkingDir" and "ExePath". Without one the
// current directory stays.
void SetWorkingFolder();
