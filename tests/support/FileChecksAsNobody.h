#pragma once

#include <sys/fsuid.h>
#include <sys/types.h>

// Folder permissions bind the superuser only while it checks files as
// another user: for as long as it lives, this thread does (nobody's id).
class FileChecksAsNobody
{
public:
    FileChecksAsNobody() { m_Previous = setfsuid(kNobody); }
    ~FileChecksAsNobody() { setfsuid(m_Previous); }
    FileChecksAsNobody(const FileChecksAsNobody&) = delete;
    FileChecksAsNobody& operator=(const FileChecksAsNobody&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    int m_Previous = 0;
};
