#pragma once

#include <cstddef>
#include <cstdint>

namespace bass
{
// A seekable run of encoded bytes that the decoder reads from.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    virtual uint64_t Length() = 0;
    // Bytes read, 0 at the end or on error.
    virtual size_t Read(void* buffer, size_t size) = 0;
    virtual bool Seek(uint64_t offset) = 0;
    virtual uint64_t Tell() const = 0;
};
}
