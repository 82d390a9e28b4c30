#pragma once

#include <OgreSingleton.h>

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

    void AddCallback(const std::string& materialName, ReloadFunction function);

    // Re-creates every registered material in registration order and moves the
    // entities that show one of them to the new material object.
    void ReloadMaterials();

    size_t GetCallbackCount() const { return m_Entries.size(); }

private:
    struct Entry
    {
        std::string materialName;
        ReloadFunction function;
    };

    std::vector<Entry> m_Entries;
};
