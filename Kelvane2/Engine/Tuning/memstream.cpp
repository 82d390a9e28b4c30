#include "memstream.h"

memstream::memstream(const char* data, size_t size)
    : std::istream(nullptr), m_Buffer(data, size)
{
    rdbuf(&m_Buffer);
}
