#include "ThreadCrashFilter.h"

#include <ExceptionHandlerHolder.h>

#include <cstdlib>

namespace
{
// Answers whether the body ran to its end; a dump is written when it did not.
bool RunWritingDumpOnCrash(const std::function<void()>& body)
{
    try
    {
        body();
        return true;
    }
    catch (...)
    {
        if (CrashExceptionHandler* handler = GetExceptionHandlerHolder().get())
            handler->WriteMinidumpForException();
        return false;
    }
}
}

void RunWithCrashFilter(const std::function<void()>& body)
{
    if (!RunWritingDumpOnCrash(body))
        std::abort();
}

bool RunEndingOnCrash(const std::function<void()>& body)
{
    return RunWritingDumpOnCrash(body);
}
