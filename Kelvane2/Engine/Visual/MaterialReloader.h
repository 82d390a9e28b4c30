#pragma once

#include <OgreSingleton.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The materials that visual building blocks know how to re-create, by name.
// One instance lives as long as the scene application.
class MaterialReloader : public Ogre::Singleton<MaterialReloader>
{
public:
    // Re-creates the material of the given name.
    using ReloadFunction = std::function<void(const std::string& materialName)>;

    // Answers the registration's id, for RemoveCallback.
    uint64_t AddCallback(const std::string& materialName, ReloadFunction function);
    // Forgets a registration; an owner that dies before the reloader calls it
    // so that its function never runs on a destroyed object. Unknown ids are ignored.
    void RemoveCallback(uint64_t id);

    // Re-creates every registered material in registration order and moves the
    // entities that show one of them to the new material object.
    void ReloadMaterials();

    size_t GetCallbackCount() const { return m_Entries.size(); }

private:
    struct Entry
    {
        uint64_t id;
        std::string materialName;
        ReloadFunction function;
    };

    std::vector<Entry> m_Entries;
    uint64_t m_LastId = 0;
};
