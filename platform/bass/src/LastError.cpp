#include "LastError.h"

#include "bass.h"

namespace bass
{
namespace
{
thread_local int t_lastError = BASS_OK;
}

void SetLastError(int code)
{
    t_lastError = code;
}

int GetLastError()
{
    return t_lastError;
}
}
