#pragma once

#include "ByteSource.h"

#include <cstdio>
#include <memory>
#include <string>

namespace bass
{
// A range of a file: from offset, length bytes (0: to the end of the file).
class FileByteSource : public ByteSource
{
public:
    // Null when the file cannot be opened or the range lies outside it.
    static std::unique_ptr<FileByteSource> Open(const std::string& path, uint64_t offset, uint64_t length);
    ~FileByteSource() override;

    uint64_t Length() override;
    size_t Read(void* buffer, size_t size) override;
    bool Seek(uint64_t offset) override;
    uint64_t Tell() const override;

private:
    FileByteSource(std::FILE* file, uint64_t offset, uint64_t length);

    std::FILE* m_file;
    uint64_t m_offset;
    uint64_t m_length;
    uint64_t m_position = 0;
};
}
