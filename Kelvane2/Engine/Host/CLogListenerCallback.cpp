// The program's hook for the engine's log lines lives apart from the listener:
// the program sets it at start without the engine, which comes later.
#include "CLogListener.h"

std::atomic<CLogListener::Callback> CLogListener::s_Callback{nullptr};
