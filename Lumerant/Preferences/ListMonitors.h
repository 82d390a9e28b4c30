#pragma once

#include <QStringList>

// The choices of "MonitorSelection": "All monitors (span mode)", "All
// monitors (clone mode)", then one name per monitor of the desktop in the
// order RandR lists them (the EDID name, else the output's name).
QStringList ListMonitors();
