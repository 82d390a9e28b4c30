#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

class LMScreensaver;

// The map from a catalogue entry's "class" value to the creator of that
// scene's host class: the one place that knows the host classes by name.
// Filled on first use, then read without a lock: GUI thread only.
class WallpaperFactory
{
public:
    using Options = std::map<std::string, std::string>;
    // Makes a new host for the content folder and the options; never null.
    using Creator = std::function<std::unique_ptr<LMScreensaver>(const std::filesystem::path&, const Options&)>;
    using ClassMap = std::map<std::string, Creator>;

    // The class's entry (names are exact and case-sensitive), or
    // ClassMapEnd() when there is none. The first lookup fills the map.
    static ClassMap::const_iterator FindClass(const std::string& className);
    static ClassMap::const_iterator ClassMapEnd();
    // Every registered class, in name order; the first call fills the map.
    static const ClassMap& Classes();
    // Adds a host class, or replaces the creator of a class of that name.
    static void Register(const std::string& className, Creator creator);

    // The creator of a host class constructed with a fixed display name, the
    // folder and the options.
    template <class Host>
    static Creator NamedCreator(const std::string& displayName)
    {
        return [displayName](const std::filesystem::path& folder, const Options& options) {
            return std::unique_ptr<LMScreensaver>(new Host(displayName, folder, options));
        };
    }
    // The creator of a host class that chooses its name itself, constructed
    // with the folder and the options.
    template <class Host>
    static Creator OwnCreator()
    {
        return [](const std::filesystem::path& folder, const Options& options) {
            return std::unique_ptr<LMScreensaver>(new Host(folder, options));
        };
    }

private:
    // Registers every scene host of the program, once.
    static void InitClassMap();
    static ClassMap& Map();
};
