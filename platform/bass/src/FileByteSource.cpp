#include "FileByteSource.h"

#include <sys/stat.h>

namespace bass
{
std::unique_ptr<FileByteSource> FileByteSource::Open(const std::string& path, uint64_t offset, uint64_t length)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
    {
        std::fclose(file);
        return nullptr;
    }
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    if (offset > size || (length != 0 && length > size - offset))
    {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<FileByteSource>(new FileByteSource(file, offset, length != 0 ? length : size - offset));
}

FileByteSource::FileByteSource(std::FILE* file, uint64_t offset, uint64_t length)
    : m_file(file), m_offset(offset), m_length(length)
{
    Seek(0);
}

FileByteSource::~FileByteSource()
{
    std::fclose(m_file);
}

uint64_t FileByteSource::Length()
{
    return m_length;
}

size_t FileByteSource::Read(void* buffer, size_t size)
{
    if (size > m_length - m_position)
        size = static_cast<size_t>(m_length - m_position);
    const size_t read = std::fread(buffer, 1, size, m_file);
    m_position += read;
    return read;
}

bool FileByteSource::Seek(uint64_t offset)
{
    if (offset > m_length || fseeko(m_file, static_cast<off_t>(m_offset + offset), SEEK_SET) != 0)
        return false;
    m_position = offset;
    return true;
}

uint64_t FileByteSource::Tell() const
{
    return m_position;
}
}
