// The bats that flock over the village roofs and the glow of the villages
// that offer it: the objects of "glow_objects.txt" glow, and what stands in
// front of them ("glow_occluders.txt", the people, what they carry) hides it.
#include "Villages/Base/VillageBase.h"

#include "Villages/Base/VillageBats.h"

#include "Common/TextFiles/EntityListFile.h"

#include <CGlowOgre.h>
#include <CUnit.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

namespace
{
const char* const kShadowSuffix = "_shadow";
// Shorter names ending in the suffix are no projection-shadow twins.
constexpr size_t kShortestTwinName = 8;

bool IsShadowTwin(const std::string& name)
{
    const size_t suffix = std::char_traits<char>::length(kShadowSuffix);
    return name.size() >= kShortestTwinName && name.compare(name.size() - suffix, suffix, kShadowSuffix) == 0;
}

// Water birds let the glow through; the people stand in front of it.
bool IsWaterBird(const std::string& name)
{
    const std::string start = name.substr(0, 4);
    return start == "Duck" || start == "Swan";
}
}

void VillageBase::InitBoids()
{
    m_boidArea = std::make_unique<VillageBats>(sceneManager, *this);
    m_boidArea->CreateBats(m_boidsVariant);
    ApplyBoidSettings();
    UpdateBoids();
}

void VillageBase::ApplyBoidSettings()
{
    if (m_boidArea)
        m_boidArea->ApplySettings();
}

void VillageBase::UpdateBoids()
{
    if (m_boidArea)
        m_boidArea->Step();
}

void VillageBase::InitGlow()
{
    m_glow = std::make_unique<CGlowOgre>();
    const auto size = [this](const char* name) { return static_cast<int>(GetParameter(name, 1024.0f)); };
    if (!m_glow->Init(sceneManager, GetCurrentCamera(), static_cast<unsigned>(std::max(size("Glow.Width"), 0)),
                      static_cast<unsigned>(std::max(size("Glow.Height"), 0)), size("Glow.BlurSize")))
        return;
    CGlowOgre* glow = m_glow.get();
    EntityListFile("glow_objects.txt", EntityListFile::Missing::Raises)
        .ForEachEntity(sceneManager, [glow](Ogre::Entity* entity, const std::string&) { glow->AddGlowObject(entity); });
    EntityListFile("glow_occluders.txt", EntityListFile::Missing::Raises)
        .ForEachEntity(sceneManager, [glow](Ogre::Entity* entity, const std::string&) {
            if (!IsShadowTwin(entity->getName()))
                glow->AddOccluder(entity);
        });
    m_glow->AddToTuningControl(&tuning, "Glow");
    m_glow->UseAdvancedSettings();
    AddGlowOccluders();
}

void VillageBase::AddGlowOccluders()
{
    if (!m_glow || !m_unitController)
        return;
    if (UnitManager* manager = m_unitController->GetUnitManager())
        for (CUnit* unit : manager->GetUnits())
            if (Ogre::Entity* entity = unit->GetEntity(); entity && !IsWaterBird(entity->getName()))
                m_glow->AddOccluder(entity);
    for (Ogre::Entity* entity : FindEntities("(Unit_hat|Paint roller|Inventory|Cup|Book).*", sceneManager))
        m_glow->AddOccluder(entity);
}
