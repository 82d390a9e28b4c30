#include "UserByteSource.h"

#include <algorithm>
#include <limits>

namespace bass
{
UserByteSource::UserByteSource(const BASS_FILEPROCS& procs, void* user) : m_procs(procs), m_user(user) {}

UserByteSource::~UserByteSource()
{
    if (m_procs.close)
        m_procs.close(m_user);
}

uint64_t UserByteSource::Length()
{
    return m_procs.length ? m_procs.length(m_user) : 0;
}

size_t UserByteSource::Read(void* buffer, size_t size)
{
    if (!m_procs.read)
        return 0;
    const uint32_t request = static_cast<uint32_t>(std::min<size_t>(size, std::numeric_limits<uint32_t>::max() - 1));
    const uint32_t read = m_procs.read(buffer, request, m_user);
    // (uint32_t)-1 marks the end; a procedure that claims more than was asked is not believed.
    if (read == static_cast<uint32_t>(-1) || read > request)
        return 0;
    m_position += read;
    return read;
}

bool UserByteSource::Seek(uint64_t offset)
{
    if (!m_procs.seek || !m_procs.seek(offset, m_user))
        return false;
    m_position = offset;
    return true;
}

uint64_t UserByteSource::Tell() const
{
    return m_position;
}
}
