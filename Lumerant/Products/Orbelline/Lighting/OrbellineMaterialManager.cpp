#include "Orbelline/Lighting/OrbellineMaterialManager.h"

#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/MaterialConstants.h"
#include "Orbelline/Lighting/ScatteringEffect.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreSimpleRenderable.h>
#include <OgreSubEntity.h>

#include <regex>

template <>
Orbelline3D::COrbellineMaterialManager* Ogre::Singleton<Orbelline3D::COrbellineMaterialManager>::msSingleton = nullptr;

namespace Orbelline3D
{
namespace
{
const char* const kEntity = "Entity";
const char* const kSimpleRenderable = "SimpleRenderable";
}

COrbellineMaterialManager::COrbellineMaterialManager(Ogre::SceneManager* sceneManager, TuningControl* tuning,
                                                     CScatteringEffect* scatteringEffect,
                                                     CLightingEffect* lightingEffect)
    : CTuningControlListener(tuning)
    , m_sceneManager(sceneManager)
    , m_scatteringEffect(scatteringEffect)
    , m_lightingEffect(lightingEffect)
{
    GetParameter("Atmosphere.NightLight.BorderlinePower", 1.0f);
    AddParameterLink("HeightReductionFactor", [this](float) { UpdateHeightParameters(); });
    AddParameterLink("Atmosphere.Scattering.Objects.NightFogReduceFactor",
                     "Atmosphere.Scattering.Objects.NightFogReduceLimit",
                     [this](float, float) { UpdateNightFogParameters(); });
    AddParameterLink("Atmosphere.NightLight.BorderlineStart", "Atmosphere.NightLight.BorderlineWidth",
                     "Atmosphere.NightLight.BorderlinePower",
                     [this](float, float, float) { UpdateNightLightParameters(); });
}

COrbellineMaterialManager::~COrbellineMaterialManager() = default;

bool COrbellineMaterialManager::ApplyEntry(const std::string& name, const Ogre::MaterialPtr& material) const
{
    if (m_sceneManager->hasMovableObject(name, kEntity))
    {
        m_sceneManager->getEntity(name)->getSubEntity(0)->setMaterial(material);
        return true;
    }
    if (m_sceneManager->hasMovableObject(name, kSimpleRenderable))
    {
        if (auto* renderable = dynamic_cast<Ogre::SimpleRenderable*>(
                m_sceneManager->getMovableObject(name, kSimpleRenderable)))
            renderable->setMaterial(material);
        return true;
    }
    LogEngineMessage(FormatString("%s: Object not found: %s.", __PRETTY_FUNCTION__, name.c_str()));
    return false;
}

bool COrbellineMaterialManager::ObjectExists(const std::string& name) const
{
    return m_sceneManager->hasMovableObject(name, kEntity) || m_sceneManager->hasMovableObject(name, kSimpleRenderable);
}

void COrbellineMaterialManager::ApplyMaterialSet()
{
    const MaterialSet* set = &m_simpleMaterials;
    const MaterialSet* daySet = nullptr;
    if (m_lightingMode == 3)
    {
        set = m_nightLight ? &m_scatteringNightLightMaterials : &m_scatteringMaterials;
        daySet = m_nightLight ? &m_scatteringMaterials : nullptr;
    }
    else if (m_lightingMode == 2)
    {
        set = m_nightLight ? &m_dayNightSimpleNightLightMaterials : &m_dayNightSimpleMaterials;
        daySet = m_nightLight ? &m_dayNightSimpleMaterials : nullptr;
    }
    else if (m_heightReduction)
        set = &m_heightReductionMaterials;

    bool missing = false;
    for (const auto& [name, material] : *set)
        missing |= !ApplyEntry(name, material);

    if (daySet && m_heightReduction)
        for (const std::string& name : m_dayVariantObjectNames)
        {
            const auto found = daySet->find(name);
            if (found != daySet->end() && m_sceneManager->hasMovableObject(name, kEntity))
                m_sceneManager->getEntity(name)->getSubEntity(0)->setMaterial(found->second);
        }

    if (set == &m_heightReductionMaterials)
        for (const auto& [name, material] : m_simpleMaterials)
            if (m_heightReductionMaterials.count(name) == 0)
                missing |= !ApplyEntry(name, material);

    if (missing)
        for (MaterialSet* each : {&m_simpleMaterials, &m_scatteringMaterials, &m_dayNightSimpleMaterials,
                                  &m_heightReductionMaterials, &m_scatteringNightLightMaterials,
                                  &m_dayNightSimpleNightLightMaterials})
            RemoveDeletedObjects(*each);
}

void COrbellineMaterialManager::Unregister(const Ogre::MaterialPtr& material)
{
    m_scatteringEffect->RemoveMaterial(material);
    m_lightingEffect->RemoveMaterial(material);
}

void COrbellineMaterialManager::RemoveDeletedObjects(MaterialSet& set)
{
    for (auto entry = set.begin(); entry != set.end();)
    {
        if (ObjectExists(entry->first))
        {
            ++entry;
            continue;
        }
        Unregister(entry->second);
        entry = set.erase(entry);
    }
}

void COrbellineMaterialManager::RemoveMaterials(const std::string& pattern)
{
    const std::regex expression = MakeTextRegex(pattern);
    Ogre::MaterialManager& registry = Ogre::MaterialManager::getSingleton();
    for (MaterialSet* set : {&m_simpleMaterials, &m_scatteringMaterials, &m_dayNightSimpleMaterials,
                             &m_heightReductionMaterials, &m_scatteringNightLightMaterials,
                             &m_dayNightSimpleNightLightMaterials})
        for (auto entry = set->begin(); entry != set->end();)
        {
            if (!std::regex_match(entry->first, expression))
            {
                ++entry;
                continue;
            }
            Unregister(entry->second);
            if (Ogre::MaterialPtr registered =
                    registry.getByName(entry->second->getName(), Ogre::RGN_AUTODETECT))
                registry.remove(registered);
            entry = set->erase(entry);
        }
}

std::list<Ogre::MaterialPtr> COrbellineMaterialManager::GetObjectMaterials(const std::string& name) const
{
    std::list<Ogre::MaterialPtr> materials;
    for (const MaterialSet* set : {&m_simpleMaterials, &m_scatteringMaterials, &m_heightReductionMaterials,
                                   &m_dayNightSimpleMaterials, &m_scatteringNightLightMaterials,
                                   &m_dayNightSimpleNightLightMaterials})
    {
        const auto found = set->find(name);
        if (found != set->end())
            materials.push_back(found->second);
    }
    return materials;
}

void COrbellineMaterialManager::UpdateHeightParameters()
{
    const float radius = GetParameter("OrbellineRadius", 0.0f);
    const float factor = m_heightReduction ? GetParameter("HeightReductionFactor", 0.0f) : 1.0f;
    const Ogre::Vector4 parameters(radius, factor, 0.0f, 0.0f);
    for (const MaterialSet* set : {&m_heightReductionMaterials, &m_dayNightSimpleMaterials, &m_scatteringMaterials,
                                   &m_scatteringNightLightMaterials, &m_dayNightSimpleNightLightMaterials})
        for (const auto& entry : *set)
            WriteMaterialConstant(entry.second, ProgramKind::Vertex, "heightParameters", parameters);
}

void COrbellineMaterialManager::WriteNightFog(const Ogre::MaterialPtr& material) const
{
    WriteMaterialConstant(material, ProgramKind::Vertex, "fNightFogReduceFactor",
                          GetParameter("Atmosphere.Scattering.Objects.NightFogReduceFactor", 0.0f));
    WriteMaterialConstant(material, ProgramKind::Vertex, "fNightFogReduceLimit",
                          GetParameter("Atmosphere.Scattering.Objects.NightFogReduceLimit", 0.0f));
}

void COrbellineMaterialManager::UpdateNightFogParameters()
{
    for (const MaterialSet* set : {&m_dayNightSimpleMaterials, &m_dayNightSimpleNightLightMaterials})
        for (const auto& entry : *set)
            WriteNightFog(entry.second);
}

void COrbellineMaterialManager::UpdateNightLightParameters()
{
    const float start = GetParameter("Atmosphere.NightLight.BorderlineStart", 0.0f);
    const float width = GetParameter("Atmosphere.NightLight.BorderlineWidth", 0.0f);
    const float power = GetParameter("Atmosphere.NightLight.BorderlinePower", 0.0f);
    for (const MaterialSet* set : {&m_scatteringNightLightMaterials, &m_dayNightSimpleNightLightMaterials})
        for (const auto& entry : *set)
        {
            WriteMaterialConstant(entry.second, ProgramKind::Fragment, "nightBorderlineAngleStart", start);
            WriteMaterialConstant(entry.second, ProgramKind::Fragment, "nightBorderlineAngleWidth", width);
            WriteMaterialConstant(entry.second, ProgramKind::Fragment, "nightBorderlinePower", power);
        }
}

void COrbellineMaterialManager::CollectObjectMaterials(Ogre::SceneManager* sceneManager, const std::string& pattern,
                                                       MaterialSet& materials)
{
    const std::regex expression = MakeTextRegex(pattern);
    for (const auto& [name, object] : sceneManager->getMovableObjects(kEntity))
    {
        auto* entity = static_cast<Ogre::Entity*>(object);
        if (std::regex_match(name, expression) && materials.count(name) == 0 && entity->getNumSubEntities() == 1)
            materials[name] = entity->getSubEntity(0)->getMaterial();
    }
    for (const auto& [name, object] : sceneManager->getMovableObjects(kSimpleRenderable))
        if (auto* renderable = dynamic_cast<Ogre::SimpleRenderable*>(object))
            if (std::regex_match(name, expression) && materials.count(name) == 0)
                materials[name] = renderable->getMaterial();
}
}
