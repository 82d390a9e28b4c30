#pragma once

#include <cstddef>
#include <streambuf>

// A read-only stream buffer over a caller's memory block, which must outlive it.
class membuf : public std::streambuf
{
public:
    membuf(const char* data, size_t size);
};
