#include "FuzzFolder.h"

#include <EngineTestRoot.h>

#include <OgreResourceGroupManager.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

namespace
{
// The folders still standing. Owners that live as long as the process are
// never destroyed (the engine's teardown is not under test), so what they
// leave is removed when the process exits normally.
class StandingFolders
{
public:
    static StandingFolders& Instance()
    {
        static StandingFolders folders;
        return folders;
    }
    ~StandingFolders()
    {
        for (const std::string& path : m_Paths)
            RemoveFiles(path);
    }
    void Add(const std::string& path) { m_Paths.insert(path); }
    void Remove(const std::string& path)
    {
        RemoveFiles(path);
        m_Paths.erase(path);
    }

private:
    static void RemoveFiles(const std::string& path)
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::set<std::string> m_Paths;
};
}

FuzzFolder::FuzzFolder(const std::string& tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / ("lumerant-fuzz-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for " + tag);
    m_Path = pattern;
    StandingFolders::Instance().Add(m_Path);
}

FuzzFolder::~FuzzFolder()
{
    StandingFolders::Instance().Remove(m_Path);
}

void FuzzFolder::Write(const std::string& name, const uint8_t* data, size_t size) const
{
    std::ofstream file(PathOf(name), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file)
        throw std::runtime_error("cannot write " + PathOf(name));
}

void FuzzFolder::Write(const std::string& name, const std::string& text) const
{
    Write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

const FuzzFolder& FuzzFolder::WithResourceFile(const std::string& fileName)
{
    static EngineTestRoot* const root = new EngineTestRoot();
    static const FuzzFolder* const folder = [&fileName] {
        auto* made = new FuzzFolder("resources");
        made->Write(fileName, std::string());
        made->AddAsResourceLocation();
        return made;
    }();
    (void)root;
    return *folder;
}

void FuzzFolder::AddAsResourceLocation(const std::string& group) const
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(m_Path, "FileSystem", group);
    groups.initialiseResourceGroup(group);
}
