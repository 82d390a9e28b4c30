#pragma once

#include "ByteSource.h"

#include "bass.h"

namespace bass
{
// Bytes pulled through the caller's file procedures; closes the caller's file
// when destroyed.
class UserByteSource : public ByteSource
{
public:
    UserByteSource(const BASS_FILEPROCS& procs, void* user);
    ~UserByteSource() override;

    uint64_t Length() override;
    size_t Read(void* buffer, size_t size) override;
    bool Seek(uint64_t offset) override;
    uint64_t Tell() const override;

private:
    BASS_FILEPROCS m_procs;
    void* m_user;
    uint64_t m_position = 0;
};
}
