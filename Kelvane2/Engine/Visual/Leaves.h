#pragma once

#include "WaveParameters.h"

#include <LocalClock.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

// The swaying foliage of one entity: its materials become clones of the
// "Leaves" template, whose vertex program bends the vertices with waves, and
// the wave parameters (linked by the LeafController that owns this object)
// are written into those programs. The entity is not owned. Created while the
// scene is built; updated once per frame on the render thread.
class Leaves
{
public:
    Leaves();
    // Withdraws from the material reloader and gives every sub-entity its
    // sub-mesh's material again.
    ~Leaves();
    Leaves(const Leaves&) = delete;
    Leaves& operator=(const Leaves&) = delete;

    // Prepares the entity's materials and registers with the material
    // reloader; false, logged, for an entity without sub-entities.
    bool Init(Ogre::Entity* entity, bool disableAlphaBlending);
    // Turns the materials of the sub-entities not prepared yet into clones of
    // "Leaves" under their own names, then sends the parameters. Run again
    // (by the material reloader) it keeps the clones this object made before;
    // clones made by other Leaves objects stay theirs.
    void PrepareMaterials();
    // Scales the wave distortion by the wind: a noise gust between the
    // minimum and maximum wind scale (it may overshoot both).
    void UpdateWind();
    // Advances the wave time and writes the parameters into every clone's vertex program.
    void UpdateShaderParameters();

    size_t GetMaterialCount() const { return m_Materials.size(); }

    // m_Clock.elapsed is the wave time ("time"); m_Clock.speed its time scale.
    LocalClock m_Clock;
    // The linked waves; scenes may overwrite the colour factor (from their own
    // ambient settings), the next update sends it.
    WaveParameters m_Waves;
    float m_WaveFrequency = 1.0f;
    float m_WindMaxScale = 1.0f;
    float m_WindMinScale = 1.0f;
    float m_WindChangeFrequency = 0.0f;
    // The wave distortion times the current wind.
    Ogre::Vector4 m_CurrentDistort[3];
    std::string m_GroupName;

private:
    // Makes one sub-entity's material a clone of "Leaves", or keeps it when
    // it is one of the clones made before.
    void PrepareMaterial(Ogre::SubEntity* subEntity, const std::vector<Ogre::MaterialPtr>& madeBefore);

    Ogre::Entity* m_Entity = nullptr;
    std::vector<Ogre::MaterialPtr> m_Materials;
    bool m_DisableAlphaBlending = false;
    uint64_t m_ReloaderId = 0;
};
