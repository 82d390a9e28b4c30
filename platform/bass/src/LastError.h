#pragma once

namespace bass
{
// The calling thread's error code of its last library call.
void SetLastError(int code);
int GetLastError();

// Sets the error code and returns value, for one-line failure returns.
template <typename T> T Fail(int code, T value)
{
    SetLastError(code);
    return value;
}
}
