#pragma once

#include "membuf.h"

#include <istream>

// An input stream over a memory block; reading past the block is the end of the stream.
class memstream : public std::istream
{
public:
    memstream(const char* data, size_t size);

private:
    membuf m_Buffer;
};
