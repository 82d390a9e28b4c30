#pragma once

#include "ExceptionHandler.h"

#include <QString>

#include <memory>

// The main program's side of crash reporting. In main:
//   StartCrashHandler();      first thing
//   InitCrashReporting();     once the application's identity is set; the
//                             program keeps the client (the engine's
//                             crash-handler slot holds it)
//   StopCrashHandler();       last thing

// Starts the crash handler program "LumerantCrashHandler" beside this
// program's own file unless the crash-dump socket is served already. Start-up
// goes on at once; the crash-report client registers with the handler when it
// serves the socket, within 3 s of its start.
void StartCrashHandler();
// Ends the crash handler when StartCrashHandler started it.
void StopCrashHandler();
// The installation id: the setting "uid" of the group "Data", a random UUID
// in braces made and stored on first use.
QString GetInstallationId();
// The crash-report client, registered with the crash handler (once it serves
// its socket) with the custom entries "product" (the application name),
// "version" (the application version) and "userid" (the installation id). Without the crash handler the
// program writes its dumps into the dump folder of the setting "WorkingDir"
// (see CrashDumpFolder) as it is now.
std::unique_ptr<ExceptionHandler> InitCrashReporting();
