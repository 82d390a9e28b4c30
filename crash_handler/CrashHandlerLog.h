#pragma once

// Opens the crash handler's "CrashHandler.log" in "WorkingDir", else in the
// folder of "ExePath", else in the folder of the crash handler itself.
void InitCrashHandlerLog();
