#include "ResourceSnapshot.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <OgreResourceGroupManager.h>
#include <OgreResourceManager.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <malloc.h>

namespace
{
// OpenAL Soft numbers a context's sources from 1 in blocks of 64, reusing
// freed numbers first: every live source of a context holds a number below this.
constexpr ALuint kHighestSourceNumber = 64 * 64;

// A "Name:   value" line of /proc/self/status, in its unit (kB for sizes).
long StatusValue(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        if (key == name + ":")
        {
            long value = 0;
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

std::string WithoutNumbers(const std::string& name)
{
    std::string shape;
    for (const char c : name)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            shape += c;
        else if (shape.empty() || shape.back() != '#')
            shape += '#';
    }
    return shape;
}
}

ResourceSnapshot ResourceSnapshot::Take(std::recursive_mutex& frameMutex)
{
    ResourceSnapshot snapshot;
    snapshot.TakeProcessFigures();
    std::lock_guard<std::recursive_mutex> frame(frameMutex);
    snapshot.TakeEngineFigures();
    snapshot.TakeSoundFigures();
    return snapshot;
}

long ResourceSnapshot::Figure(const std::string& name) const
{
    const auto found = m_Figures.find(name);
    return found == m_Figures.end() ? 0 : found->second;
}

std::vector<std::string> ResourceSnapshot::NamesBeyond(const ResourceSnapshot& earlier, const std::string& figure) const
{
    std::vector<std::string> beyond;
    const auto now = m_Names.find(figure);
    if (now == m_Names.end())
        return beyond;
    const auto before = earlier.m_Names.find(figure);
    for (const auto& [name, count] : now->second)
    {
        int earlierCount = 0;
        if (before != earlier.m_Names.end() && before->second.count(name))
            earlierCount = before->second.at(name);
        if (count > earlierCount)
            beyond.push_back(name + " +" + std::to_string(count - earlierCount));
    }
    return beyond;
}

void ResourceSnapshot::TakeProcessFigures()
{
    // Freed heap the allocator still holds is no part of what the program keeps.
    malloc_trim(0);
    m_Figures["resident KB"] = StatusValue("VmRSS");
    // Every arena's chunks in use and the blocks mapped on their own.
    const struct mallinfo2 heap = mallinfo2();
    m_Figures["allocated KB"] = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
    m_Figures["threads"] = StatusValue("Threads");
    long files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++files;
    // Less the iterator's own.
    m_Figures["open files"] = files - 1;
}

void ResourceSnapshot::TakeEngineFigures()
{
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups)
        return;
    for (const Ogre::String& group : groups->getResourceGroups())
        CountName("resource groups", group);
    for (const auto& [type, manager] : groups->getResourceManagers())
    {
        const std::string figure = type + " resources";
        m_Figures[figure] = 0;
        for (const auto& entry : manager->getResourceIterator())
            CountName(figure, entry.second->getGroup() + "/" + entry.second->getName());
    }
}

void ResourceSnapshot::CountName(const std::string& figure, const std::string& name)
{
    ++m_Figures[figure];
    ++m_Names[figure][WithoutNumbers(name)];
}

void ResourceSnapshot::TakeSoundFigures()
{
    long sources = 0;
    if (alcGetCurrentContext())
    {
        for (ALuint source = 1; source <= kHighestSourceNumber; ++source)
            sources += alIsSource(source) ? 1 : 0;
    }
    m_Figures["OpenAL sources"] = sources;
}
