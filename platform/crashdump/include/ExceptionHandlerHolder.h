#pragma once

#include "CrashExceptionHandler.h"

#include <memory>

// The process-wide slot of the crash-report client: empty until the program's
// crash-reporting set-up stores one; worker-thread crash filters only read it.
inline std::unique_ptr<CrashExceptionHandler>& GetExceptionHandlerHolder()
{
    static std::unique_ptr<CrashExceptionHandler> holder;
    return holder;
}
