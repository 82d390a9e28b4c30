#include "ThreadCrashFilter.h"

#include <ExceptionHandlerHolder.h>

#include <cstdlib>

void RunWithCrashFilter(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (...)
    {
        if (CrashExceptionHandler* handler = GetExceptionHandlerHolder().get())
            handler->WriteMinidumpForException();
        std::abort();
    }
}
