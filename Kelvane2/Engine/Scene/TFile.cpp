#include "TFile.h"

#include "util.h"

#include <OgreArchive.h>
#include <OgreLogManager.h>
#include <OgreResourceGroupManager.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const kFileSystemArchive = "FileSystem";
// Largest file mapped in whole at the open.
constexpr uint64_t kPopulateLimit = 32ull << 20;

void LogLine(const std::string& line)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(line, Ogre::LML_NORMAL);
}

// Names with a drive colon or a leading slash are paths, not resource names.
bool IsDiskPath(const std::string& name)
{
    return name.find(':') != std::string::npos || (!name.empty() && name[0] == '/');
}

// A ".." component could lead out of the folder a name is looked up in.
bool ClimbsOut(const std::string& name)
{
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (end - start == 2 && name.compare(start, 2, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    const std::filesystem::path relative = file.lexically_relative(folder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool LiesInFileSystemLocation(const std::string& path)
{
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups)
        return false;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error).lexically_normal();
    if (error)
        return false;
    for (const std::string& group : groups->getResourceGroups())
    {
        for (const Ogre::ResourceGroupManager::ResourceLocation& location : groups->getResourceLocationList(group))
        {
            if (location.archive->getType() != kFileSystemArchive)
                continue;
            const std::filesystem::path folder =
                std::filesystem::absolute(location.archive->getName(), error).lexically_normal();
            if (!error && IsInsideFolder(file, folder))
                return true;
        }
    }
    return false;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}
}

TFile::TFile(const std::string& name, bool reportErrors)
{
    try
    {
        const std::string path = FindOnDisk(name);
        if (!path.empty())
            MapFromDisk(path);
        else if (IsDiskPath(name))
            LogLine(FormatString("%s: %s lies outside the resource locations.", __PRETTY_FUNCTION__, name.c_str()));
        else
            ReadFromResources(name);
    }
    catch (const std::exception& e)
    {
        if (reportErrors)
            LogLine(FormatString("%s", e.what()));
    }
}

TFile::~TFile()
{
    if (m_StorageKind == StorageKind::MappedView && data)
        ::munmap(const_cast<uint8_t*>(data), static_cast<size_t>(size));
    if (m_FileHandle >= 0)
        ::close(m_FileHandle);
}

std::string TFile::FindOnDisk(const std::string& name)
{
    if (name.empty() || ClimbsOut(name))
        return std::string();
    if (IsDiskPath(name))
        return LiesInFileSystemLocation(name) ? name : std::string();

    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups || !groups->resourceExistsInAnyGroup(name))
        return std::string();
    const Ogre::String& group = groups->findGroupContainingResource(name);
    const Ogre::FileInfoListPtr files = groups->findResourceFileInfo(group, name, false);
    for (const Ogre::FileInfo& info : *files)
    {
        // The name, not the file name the archive reports, so the path
        // names exactly what was asked for.
        if (info.archive && info.archive->getType() == kFileSystemArchive)
            return JoinPath(info.archive->getName(), name);
    }
    return std::string();
}

void TFile::MapFromDisk(const std::string& path)
{
    m_StorageKind = StorageKind::MappedView;

    // Non-blocking, so that a FIFO in a resource folder cannot stall the open.
    m_FileHandle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_FileHandle < 0)
    {
        const unsigned code = static_cast<unsigned>(errno);
        LogLine(FormatString("TFile::MapFromDisk: CreateFileA failed: %u", code));
        return;
    }

    struct stat info;
    if (::fstat(m_FileHandle, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
    {
        LogLine("TFile::MapFromDisk: CreateFileMapping failed.");
        ::close(m_FileHandle);
        m_FileHandle = -1;
        return;
    }

    size = static_cast<uint64_t>(info.st_size);
    // Every reader goes through the whole file. A small one is mapped in at
    // once, which costs far less than a page fault every few pages; a large
    // one (a scene file of a hundred megabytes) measured faster left to the
    // faults, which map pages around the one asked for.
    const int populate = size <= kPopulateLimit ? MAP_POPULATE : 0;
    void* view = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE | populate, m_FileHandle, 0);
    if (view == MAP_FAILED)
    {
        LogLine("TFile::MapFromDisk: MapViewOfFile failed.");
        ::close(m_FileHandle);
        m_FileHandle = -1;
        return;
    }
    data = static_cast<const uint8_t*>(view);
}

void TFile::ReadFromResources(const std::string& name)
{
    m_StorageKind = StorageKind::OwnedBuffer;

    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups)
    {
        LogLine(FormatString("%s: Unable to find Ogre::ResourceGroupManager", __PRETTY_FUNCTION__));
        return;
    }
    if (name.empty() || ClimbsOut(name) || !groups->resourceExistsInAnyGroup(name))
    {
        LogLine(FormatString("%s: %s not found.", __PRETTY_FUNCTION__, name.c_str()));
        return;
    }

    const Ogre::String& group = groups->findGroupContainingResource(name);
    const Ogre::DataStreamPtr stream = groups->openResource(name, group, nullptr, true);
    const size_t length = stream->size();
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[length]);
    const size_t read = stream->read(buffer.get(), length);

    // Published only once the whole read went through, so a failed read
    // never looks like a file.
    m_Buffer = std::move(buffer);
    data = m_Buffer.get();
    size = read;
}
