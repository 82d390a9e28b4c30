#include "ExceptionHandlerHolder.h"

std::unique_ptr<CrashExceptionHandler>& GetExceptionHandlerHolder()
{
    static std::unique_ptr<CrashExceptionHandler> holder;
    return holder;
}
