#pragma once

#include <CrashExceptionHandler.h>

#include <memory>

// The process-wide slot of the crash-report handler: empty until the program's
// crash-reporting set-up stores one; worker-thread crash filters only read it.
std::unique_ptr<CrashExceptionHandler>& GetExceptionHandlerHolder();
