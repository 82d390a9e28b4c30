#include "TuningLineReader.h"

#include "TFile.h"
#include "TuningLog.h"
#include "util.h"

#include <algorithm>
#include <cerrno>
#include <exception>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A block as large as the arena's chunks: it stays in the cache while its
// lines are read into the tree.
constexpr std::size_t kBlockBytes = 64 * 1024;
}

TuningLineReader::TuningLineReader(const std::string& fileName)
{
    if (OpenOnDisk(fileName))
    {
        m_HasData = true;
        return;
    }
    m_File = std::make_unique<TFile>(fileName, true);
    if (!m_File->data)
        return;
    m_HasData = true;
    m_At = reinterpret_cast<const char*>(m_File->data);
    m_End = m_At + m_File->size;
}

TuningLineReader::~TuningLineReader()
{
    if (m_Handle >= 0)
        ::close(m_Handle);
}

bool TuningLineReader::OpenOnDisk(const std::string& fileName)
{
    // Whatever fails here is left to TFile, which opens the file again and
    // reports why it cannot.
    try
    {
        m_Path = TFile::FindOnDisk(fileName);
    }
    catch (const std::exception&)
    {
        return false;
    }
    if (m_Path.empty())
        return false;
    // Non-blocking, so that a FIFO in a resource folder cannot stall the open.
    m_Handle = ::open(m_Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_Handle < 0)
        return false;
    struct stat info;
    if (::fstat(m_Handle, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
    {
        ::close(m_Handle);
        m_Handle = -1;
        return false;
    }
    m_Left = static_cast<unsigned long long>(info.st_size);
    m_Buffer.resize(std::min<unsigned long long>(kBlockBytes, m_Left));
    m_At = m_End = m_Buffer.data();
    return true;
}

bool TuningLineReader::Refill()
{
    if (m_Handle < 0 || m_Left == 0)
        return false;
    const std::size_t kept = static_cast<std::size_t>(m_End - m_At);
    std::memmove(m_Buffer.data(), m_At, kept);
    // A line longer than the buffer doubles it.
    if (kept == m_Buffer.size())
        m_Buffer.resize(2 * m_Buffer.size());
    const std::size_t room = static_cast<std::size_t>(std::min<unsigned long long>(m_Buffer.size() - kept, m_Left));
    ssize_t got;
    do
        got = ::read(m_Handle, m_Buffer.data() + kept, room);
    while (got < 0 && errno == EINTR);
    m_At = m_Buffer.data();
    m_End = m_At + kept;
    if (got < 0)
    {
        TuningLog(FormatString("%s: reading %s failed: %s", __PRETTY_FUNCTION__, m_Path.c_str(),
                               std::strerror(errno)));
        // A line cut short could read as another statement: it is dropped.
        m_Failed = true;
        m_At = m_End;
    }
    if (got <= 0)
    {
        // A file that became shorter since it was opened ends where it ends now.
        m_Left = 0;
        return false;
    }
    m_End += got;
    m_Left -= static_cast<unsigned long long>(got);
    return true;
}
