#pragma once

// Opens the crash handler's "CrashHandler.log" in "WorkingDir", else in the
// folder of the main program, else in the folder of the crash handler
// itself; in the user's state folder instead when the handler may not write
// there (an installed handler).
void InitCrashHandlerLog();
