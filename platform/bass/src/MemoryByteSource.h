#pragma once

#include "ByteSource.h"

namespace bass
{
// Bytes in the caller's memory, which must outlive the source.
class MemoryByteSource : public ByteSource
{
public:
    MemoryByteSource(const void* data, uint64_t length);

    uint64_t Length() override;
    size_t Read(void* buffer, size_t size) override;
    bool Seek(uint64_t offset) override;
    uint64_t Tell() const override;

private:
    const unsigned char* m_data;
    uint64_t m_length;
    uint64_t m_position = 0;
};
}
