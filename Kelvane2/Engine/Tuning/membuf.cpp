#include "membuf.h"

membuf::membuf(const char* data, size_t size)
{
    // The get area is only read; streambuf merely lacks a const interface.
    char* begin = const_cast<char*>(data);
    setg(begin, begin, begin + size);
}
