#pragma once

// The whole program from its entry on: the crash handler, the engine's log,
// the application's life (LMApplication::Run) and the closing line; the
// process exit code. The program's main calls it, and so do the test
// programs that start it on a desktop of their own.
int LumerantMain(int argc, char** argv);
