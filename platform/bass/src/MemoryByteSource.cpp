#include "MemoryByteSource.h"

#include <cstring>

namespace bass
{
MemoryByteSource::MemoryByteSource(const void* data, uint64_t length)
    : m_data(static_cast<const unsigned char*>(data)), m_length(length)
{
}

uint64_t MemoryByteSource::Length()
{
    return m_length;
}

size_t MemoryByteSource::Read(void* buffer, size_t size)
{
    if (size > m_length - m_position)
        size = static_cast<size_t>(m_length - m_position);
    std::memcpy(buffer, m_data + m_position, size);
    m_position += size;
    return size;
}

bool MemoryByteSource::Seek(uint64_t offset)
{
    if (offset > m_length)
        return false;
    m_position = offset;
    return true;
}

uint64_t MemoryByteSource::Tell() const
{
    return m_position;
}
}
