#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

// What the process holds at one moment, for a soak that compares the same
// moment of several rounds: figures by name ("resident KB", "allocated KB",
// "threads", "open files", "OpenAL sources", "resource groups" and
// "<type> resources" for each of the 3D engine's resource managers), and the
// names behind the counted ones. Taken on the GUI thread while a scene host
// plays; the engine's and OpenAL's parts under the host's frame mutex, as the
// render and load threads change them only under it.
class ResourceSnapshot
{
public:
    static ResourceSnapshot Take(std::recursive_mutex& frameMutex);

    const std::map<std::string, long>& Figures() const { return m_Figures; }
    // A figure by name; 0 when this moment had nothing of it.
    long Figure(const std::string& name) const;

    // The names behind a counted figure that this moment holds more often
    // than the earlier one, numbers in them as "#" (engines number their
    // clones with a counter of the process, which differs from round to round).
    std::vector<std::string> NamesBeyond(const ResourceSnapshot& earlier, const std::string& figure) const;
    // Lets go of the names (a long soak keeps the figures of every moment).
    void DropNames() { m_Names.clear(); }

private:
    void TakeProcessFigures();
    void TakeEngineFigures();
    void TakeSoundFigures();
    void CountName(const std::string& figure, const std::string& name);

    std::map<std::string, long> m_Figures;
    // Figure → name with its numbers as "#" → how many.
    std::map<std::string, std::map<std::string, int>> m_Names;
};
