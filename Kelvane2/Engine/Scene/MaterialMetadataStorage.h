#pragma once

#include <OgrePrerequisites.h>
#include <OgreSingleton.h>

#include <string>
#include <unordered_map>

// The metadata text (one JSON document) that scene files attach to materials,
// by material name. Created by the first CloneMaterial of the process and kept
// until the process ends; entries are only ever replaced.
class MaterialMetadataStorage : public Ogre::Singleton<MaterialMetadataStorage>
{
public:
    // The single instance, created when there is none yet.
    static MaterialMetadataStorage& Instance();

    // The stored text, or the empty string when the name has none.
    const std::string& GetMetadata(const std::string& materialName) const;

    // Writing goes through insert_or_assign by material name.
    std::unordered_map<std::string, std::string>& Entries() { return m_Metadata; }

    // Turns the material's "diffuseMixMode" metadata into the MatDiffMixType
    // define of its programs. Errors are logged, never raised.
    static void ProcessMaterialMetadata(const Ogre::MaterialPtr& material);

private:
    MaterialMetadataStorage() = default;

    std::unordered_map<std::string, std::string> m_Metadata;
};
