// The variant builders of COrbellineMaterialManager: each variant is a clone
// of a template chosen by the scene material's kind (the name of its
// technique 0), with the scene material's own properties copied onto it;
// night-light variants also get a light or night texture.
#include "Orbelline/Lighting/OrbellineMaterialManager.h"

#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/MaterialConstants.h"
#include "Orbelline/Lighting/ScatteringEffect.h"

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreMaterialManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <unordered_map>

namespace Orbelline3D
{
namespace
{
// How a kind's night-light variant is made.
enum class NightRoute
{
    // From a light texture beside the diffuse one (or, day-night and listed, a night-light template).
    Light,
    // Only listed materials, from a night-light template; the day variant gets an alpha mask.
    Listed,
    None
};

struct VariantTemplates
{
    const char* scattering;
    const char* dayNight;
    NightRoute route;
};

const std::unordered_map<std::string, VariantTemplates>& VariantTable()
{
    static const std::unordered_map<std::string, VariantTemplates> table = {
        {"SimpleDiffuse", {"DiffuseScattering", "DiffuseDayNight", NightRoute::Light}},
        {"DiffuseAlpha", {"DiffuseAlphaScattering", "DiffuseAlphaDayNight", NightRoute::Light}},
        {"DiffuseAlpha-Lightmap", {"DiffuseAlphaLightmapScattering", "DiffuseAlphaLightmapDayNight", NightRoute::None}},
        {"Diffuse-Alpha", {"Diffuse-AlphaScattering", "Diffuse-AlphaDayNight", NightRoute::None}},
        {"Diffuse-Bump", {"Diffuse-BumpScattering", "Diffuse-BumpDayNight", NightRoute::Listed}},
        {"Diffuse-Lightmap", {"Diffuse-LightmapScattering", "Diffuse-LightmapDayNight", NightRoute::Light}},
        {"Diffuse-Lightmap-Bump",
         {"Diffuse-Lightmap-BumpScattering", "Diffuse-Lightmap-BumpDayNight", NightRoute::Listed}},
        {"OrbellineGrid", {"OrbellineGridScattering", "OrbellineGridDayNight", NightRoute::None}},
        {"OrbellineGridLines", {"OrbellineGridScatteringLines", "OrbellineGridDayNightLines", NightRoute::None}},
        {"TimeZones", {"TimeZonesScattering", "TimeZonesDayNight", NightRoute::None}},
        {"Planes", {"PlanesScattering", "PlanesSimple", NightRoute::Light}},
        {"PlaneTraces", {"PlaneTracesScattering", "PlaneTracesSimple", NightRoute::None}},
        {"Currents", {"CurrentsScattering", "CurrentsLighting", NightRoute::None}},
        {"Caption", {"CaptionsScattering", "CaptionsLighting", NightRoute::None}},
        {"StaticText3D", {"StaticText3DScattering", "StaticText3DLighting", NightRoute::None}},
        {"TreeCrown", {"TreeCrownScattering", "TreeCrownLighting", NightRoute::None}},
        {"TreeTrunk", {"TreeTrunkScattering", "TreeTrunkLighting", NightRoute::None}},
        {"Grass", {"GrassScattering", "GrassLighting", NightRoute::None}},
        {"Routes", {"RoutesScattering", "RoutesLighting", NightRoute::None}},
        {"ObjectBorder", {"ObjectBorderScattering", "ObjectBorderLighting", NightRoute::None}},
        {"ObjectFill", {"ObjectFillScattering", "ObjectFillLighting", NightRoute::None}},
    };
    return table;
}

// The height-reduction template of a kind; empty: the scene material
// itself; null: no entry.
const char* HeightReductionTemplate(const std::string& kind)
{
    if (kind == "SimpleDiffuse" || kind == "AtmosphereSimple")
        return "DiffuseHeightReduction";
    if (kind == "DiffuseAlpha")
        return "DiffuseAlphaHeightReduction";
    if (kind == "Diffuse-Alpha")
        return "Diffuse-AlphaHeightReduction";
    if (kind == "Diffuse-Bump")
        return "Diffuse-BumpHeightReduction";
    if (kind == "Diffuse-Lightmap")
        return "Diffuse-LightmapHeightReduction";
    if (kind == "Diffuse-Lightmap-Bump")
        return "Diffuse-Lightmap-BumpHeightReduction";
    if (kind == "OrbellineGrid" || kind == "OrbellineGridLines" || kind == "TimeZones" || kind == "StaticText3D")
        return "";
    return nullptr;
}

Ogre::MaterialPtr FindMaterial(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}

Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    Ogre::Technique* technique = material->getTechnique(0);
    return technique->getNumPasses() > 0 ? technique->getPass(0) : nullptr;
}

Ogre::TextureUnitState* NamedUnit(const Ogre::MaterialPtr& material, const std::string& name)
{
    Ogre::Pass* pass = FirstPass(material);
    return pass ? pass->getTextureUnitState(name) : nullptr;
}

std::string Extension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string WithoutExtension(const std::string& name)
{
    return name.substr(0, name.size() - Extension(name).size());
}

// The name up to and including its first "_" (empty without one).
std::string UpToFirstUnderscore(const std::string& name)
{
    const size_t underscore = name.find('_');
    return underscore == std::string::npos ? std::string() : name.substr(0, underscore + 1);
}

bool ResolveFirst(const std::vector<std::string>& candidates, std::string& resolved)
{
    CSceneLoader loader;
    for (const std::string& candidate : candidates)
        if (loader.LoadTexture(candidate, resolved))
            return true;
    return false;
}

bool IsLightKind(const std::string& kind)
{
    return kind == "SimpleDiffuse" || kind == "DiffuseAlpha" || kind == "Planes" || kind == "Diffuse-Lightmap";
}
}

void COrbellineMaterialManager::CreateScatteringMaterials(const std::string& pattern)
{
    CreateVariants(pattern, VariantMode::Scattering);
}

void COrbellineMaterialManager::CreateDayNightSimpleMaterials(const std::string& pattern)
{
    CreateVariants(pattern, VariantMode::DayNight);
}

bool COrbellineMaterialManager::FindLightTexture(const std::string& name, std::string& resolved) const
{
    if (name.empty())
        return false;
    const std::string extension = Extension(name);
    const size_t firstDot = name.find('.');
    const std::string upToDot = firstDot == std::string::npos ? name : name.substr(0, firstDot);
    return ResolveFirst({UpToFirstUnderscore(name) + "Light" + extension,
                         WithoutExtension(name) + "_Light" + extension, upToDot + "_Light" + extension},
                        resolved);
}

void COrbellineMaterialManager::ApplyNightTexture(const Ogre::MaterialPtr& material) const
{
    Ogre::TextureUnitState* night = NamedUnit(material, "Night");
    std::string resolved;
    if (night && ResolveFirst({"Continents_GL.dds"}, resolved))
        night->setTextureName(resolved);
}

void COrbellineMaterialManager::ApplyAlphaMask(const Ogre::MaterialPtr& material) const
{
    Ogre::TextureUnitState* mask = NamedUnit(material, "BumpMask");
    Ogre::Pass* pass = FirstPass(material);
    if (!mask || pass->getNumTextureUnitStates() == 0)
        return;
    const std::string texture = pass->getTextureUnitState(0)->getTextureName();
    if (texture.empty())
        return;
    const std::string extension = Extension(texture);
    std::string resolved;
    if (!ResolveFirst({UpToFirstUnderscore(texture) + "alpha" + extension,
                       WithoutExtension(texture) + "_alpha" + extension},
                      resolved))
        return;
    mask->setTextureName(resolved);
    Ogre::TextureManager::getSingleton().load(resolved, material->getGroup());
}

void COrbellineMaterialManager::RegisterVariant(VariantMode mode, const Ogre::MaterialPtr& material)
{
    if (mode == VariantMode::Scattering)
        m_scatteringEffect->AddMaterial(material);
    else
        WriteNightFog(material);
    m_lightingEffect->AddMaterial(material);
}

void COrbellineMaterialManager::AdjustVariant(VariantMode mode, const std::string& kind, const std::string& baseName,
                                              const Ogre::MaterialPtr& scene, const Ogre::MaterialPtr& variant,
                                              const std::string& lightName, const std::string& group)
{
    const bool listed = m_nightLightMaterialNames.count(baseName) > 0;
    const std::string& modeName = mode == VariantMode::Scattering ? "Scattering" : "DayNight";
    const std::string nightLightTemplate =
        kind + (mode == VariantMode::Scattering ? "ScatteringNightLight" : "DayNightSimpleNightLight");
    if (kind == "StaticText3D")
    {
        Ogre::Technique* from = scene->getTechnique(0);
        Ogre::Technique* to = variant->getTechnique(0);
        if (from->getNumPasses() >= 2 && to->getNumPasses() >= 2)
            to->getPass(1)->getTextureUnitState(0)->setTexture(
                from->getPass(1)->getTextureUnitState(0)->_getTexturePtr());
        else if (from->getNumPasses() < 2 && to->getNumPasses() > 0)
            to->removePass(0);
    }
    else if (kind == "Currents")
    {
        Ogre::Pass* pass = FirstPass(scene);
        if (pass && pass->getNumTextureUnitStates() > 0)
            WriteMaterialConstant(variant, ProgramKind::Fragment, "alpha",
                                  pass->getTextureUnitState(0)->getAlphaBlendMode().alphaArg2);
    }
    else if (IsLightKind(kind))
    {
        if (mode == VariantMode::DayNight && listed)
        {
            CloneMaterial(nightLightTemplate, lightName, group);
            return;
        }
        Ogre::TextureUnitState* diffuse = NamedUnit(scene, "Diffuse");
        std::string light;
        if (!diffuse || !FindLightTexture(diffuse->getTextureName(), light))
            return;
        if (CloneMaterial(kind + "Light" + modeName, lightName, group))
        {
            if (Ogre::TextureUnitState* unit = NamedUnit(FindMaterial(lightName), "Light"))
                unit->setTextureName(light);
        }
        else if (mode == VariantMode::DayNight)
            LogEngineMessage(FormatString("Failed to clone material from DiffuseLightDayNight to %s", lightName.c_str()));
    }
    else if (kind == "Diffuse-Bump" || kind == "Diffuse-Lightmap-Bump")
    {
        if (listed)
            CloneMaterial(nightLightTemplate, lightName, group);
        ApplyAlphaMask(variant);
    }
}

void COrbellineMaterialManager::CreateVariants(const std::string& pattern, VariantMode mode)
{
    const bool scattering = mode == VariantMode::Scattering;
    MaterialSet& daySet = scattering ? m_scatteringMaterials : m_dayNightSimpleMaterials;
    MaterialSet& nightSet = scattering ? m_scatteringNightLightMaterials : m_dayNightSimpleNightLightMaterials;
    const std::string daySuffix = scattering ? "_Scattering" : "_DayNightSimple";
    const std::string nightSuffix = scattering ? "_ScatteringNightLight" : "_DayNightSimpleNightLight";

    MaterialSet collected;
    CollectObjectMaterials(m_sceneManager, pattern, collected);
    for (const auto& [name, scene] : collected)
    {
        m_simpleMaterials.emplace(name, scene);
        if (daySet.count(name))
            continue;
        const std::string kind = scene->getTechnique(0)->getName();
        const std::string group = scene->getGroup();
        const std::string& baseName = scene->getName();
        const std::string dayName = baseName + daySuffix;
        const std::string lightName = baseName + nightSuffix;

        if (Ogre::MaterialPtr existing = FindMaterial(dayName))
        {
            daySet[name] = existing;
            Ogre::MaterialPtr light = FindMaterial(lightName);
            nightSet[name] = light ? light : existing;
            continue;
        }
        const auto templates = VariantTable().find(kind);
        if (templates == VariantTable().end())
        {
            LogEngineMessage(FormatString("%s: Skipping %s (%s).", __PRETTY_FUNCTION__, name.c_str(), baseName.c_str()));
            continue;
        }
        const std::string source = scattering ? templates->second.scattering : templates->second.dayNight;
        if (!CloneMaterial(source, dayName, group))
            continue;
        ReapplyCloneProperties(baseName, dayName);
        Ogre::MaterialPtr variant = FindMaterial(dayName);
        daySet[name] = variant;
        if (scattering)
            RegisterVariant(mode, variant);
        AdjustVariant(mode, kind, baseName, scene, variant, lightName, group);
        if (!scattering)
            RegisterVariant(mode, variant);

        if (Ogre::MaterialPtr light = FindMaterial(lightName))
        {
            ReapplyCloneProperties(baseName, lightName);
            RegisterVariant(mode, light);
            ApplyNightTexture(light);
            ApplyAlphaMask(light);
            variant = light;
        }
        nightSet[name] = variant;
    }
    UpdateNightLightParameters();
}

void COrbellineMaterialManager::CreateHeightReductionMaterials(const std::string& pattern)
{
    MaterialSet collected;
    CollectObjectMaterials(m_sceneManager, pattern, collected);
    for (const auto& [name, scene] : collected)
    {
        m_simpleMaterials.emplace(name, scene);
        if (m_heightReductionMaterials.count(name))
            continue;
        const std::string heightName = scene->getName() + "_HeightReduce";
        if (Ogre::MaterialPtr existing = FindMaterial(heightName))
        {
            m_heightReductionMaterials[name] = existing;
            continue;
        }
        const char* source = HeightReductionTemplate(scene->getTechnique(0)->getName());
        if (!source)
            continue;
        if (*source == '\0')
        {
            m_heightReductionMaterials[name] = scene;
            continue;
        }
        if (!CloneMaterial(source, heightName, scene->getGroup()))
            continue;
        ReapplyCloneProperties(scene->getName(), heightName);
        m_heightReductionMaterials[name] = FindMaterial(heightName);
    }
    UpdateHeightParameters();
}
}
