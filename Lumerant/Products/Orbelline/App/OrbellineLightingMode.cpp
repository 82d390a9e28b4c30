// The globe's lighting modes (simple, day-night, scattering) and the
// textures reloaded at the other quality.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Clouds/SimpleClouds.h"
#include "Orbelline/Lighting/LoadedTextureUnits.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"
#include "Orbelline/Water/Water.h"

#include <EngineLog.h>
#include <ManualTextureLoader.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <regex>
#include <set>
#include <vector>

namespace Orbelline3D
{
namespace
{
// The warning names the operation as the program always has.
constexpr const char* kTexturesQualitySignature =
    "void __cdecl Orbelline3D::COrbelline::SetTexturesQuality(bool)";
constexpr const char* kTextureGroup = "OgreAutodetect";

// Every texture unit of every material that shows the texture.
std::vector<Ogre::TextureUnitState*> UnitsShowing(const std::string& texture)
{
    std::vector<Ogre::TextureUnitState*> units;
    ForEachLoadedTextureUnit([&](Ogre::TextureUnitState* unit) {
        if (unit->getTextureName() == texture)
            units.push_back(unit);
    });
    return units;
}

// The textures the starry sky's entities show.
std::set<std::string> SkyTextures(const CStarrySky& sky)
{
    std::set<std::string> names;
    std::vector<Ogre::Entity*> entities = sky.GetSpaceSpheres();
    for (const std::vector<Ogre::Entity*>* more : {&sky.GetGlobeStarEntities(), &sky.GetSkyMapStarEntities()})
        entities.insert(entities.end(), more->begin(), more->end());
    if (sky.GetLowSpaceSphere())
        entities.push_back(sky.GetLowSpaceSphere());
    for (Ogre::Entity* entity : entities)
        for (size_t i = 0; entity && i < entity->getNumSubEntities(); ++i)
        {
            const Ogre::MaterialPtr& material = entity->getSubEntity(i)->getMaterial();
            if (!material)
                continue;
            for (Ogre::Technique* technique : material->getTechniques())
                for (Ogre::Pass* pass : technique->getPasses())
                    for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                        if (!unit->getTextureName().empty())
                            names.insert(unit->getTextureName());
        }
    return names;
}
}

void COrbelline::SetLightingMode(int requested)
{
    const int mode = forceSimpleLighting ? 1 : requested;
    for (COrbellineObjectsGroup& group : objectsGroups)
        group.m_bLighting = mode != 1;
    if (mode == lightingMode)
    {
        if (materialManager)
            materialManager->ApplyMaterialSet();
        return;
    }

    lightingMode = mode;
    DestroySimpleAtmosphere();
    if (mode != 3)
        CreateSimpleAtmosphere();

    if (materialManager)
    {
        materialManager->m_lightingMode = mode;
        materialManager->ApplyMaterialSet();
    }
    if (water)
    {
        water->SetMaterialMode(mode);
        if (sceneManager->hasEntity("Ocean01"))
            sceneManager->getEntity("Ocean01")->getSubEntity(0)->setMaterial(water->GetCurrentMaterial());
    }
    if (clouds)
        clouds->SetLightingMaterial(mode != 1);
    if (timeZones)
        timeZones->UpdateShadeColor();
    planesVisible = mode != 1;
    if (planes)
    {
        planes->SetLightsEnabled(planesVisible);
        for (CPlaneGroup* group : planes->GetGroups())
            group->enabled = planesVisible;
    }
    EnableFogGroups(mode == 1 ? "Default.*" : "Scattering.*");
    OnScaleChanged(currentScale);
    UpdateTextShadeColor();
}

void COrbelline::SetTexturesQuality(bool high)
{
    if (high == highTextures)
        return;
    highTextures = high;
    if (mapRecord)
        mapRecord->SetHighTextures(high);

    const std::set<std::string> sky = starrySky ? SkyTextures(*starrySky) : std::set<std::string>();
    const uint32_t minimumWidth = high ? 1024 : 2048;
    static const std::regex kept(".*(Font|Outline|Arrow).*");

    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    std::vector<std::pair<std::string, bool>> candidates;
    Ogre::ResourceManager::ResourceMapIterator resources = textures.getResourceIterator();
    while (resources.hasMoreElements())
    {
        auto* texture = static_cast<Ogre::Texture*>(resources.getNext().get());
        const std::string& name = texture->getName();
        if (sky.count(name))
            candidates.emplace_back(name, true);
        else if (texture->getWidth() >= minimumWidth && !std::regex_match(name, kept))
            candidates.emplace_back(name, false);
    }

    ManualTextureLoader* loader = ManualTextureLoader::getSingletonPtr();
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const auto& [name, ofSky] : candidates)
    {
        const std::vector<Ogre::TextureUnitState*> units = UnitsShowing(name);
        Ogre::TexturePtr old = textures.getByName(name, Ogre::RGN_AUTODETECT);
        if (!old)
            continue;
        // Without its file the texture stays as it is: unloaded, it would
        // draw nothing.
        if (!groups.resourceExistsInAnyGroup(name))
        {
            LogEngineMessage(FormatString("%s: Cannot reload %s, texture not found.", kTexturesQualitySignature,
                                          name.c_str()));
            continue;
        }
        const std::string group = old->getGroup();
        if (!groups.resourceGroupExists(group))
            groups.createResourceGroup(group);
        if (loader)
        {
            loader->maxTextureSize = ofSky ? 0 : 2048;
            loader->shrinkLargeTextures = !high;
        }
        // The units hold the old texture until a new one is there.
        old->unload();
        textures.remove(old);

        std::string resolved;
        OrbellineSceneLoader sceneLoader;
        if (sceneLoader.LoadTexture(name, resolved))
        {
            Ogre::TexturePtr fresh = textures.getByName(resolved, Ogre::RGN_AUTODETECT);
            for (Ogre::TextureUnitState* unit : units)
                unit->setTexture(fresh);
        }
        else
            LogEngineMessage(FormatString("%s: Cannot reload %s, texture not found.", kTexturesQualitySignature,
                                          name.c_str()));
    }
    if (loader)
    {
        loader->maxTextureSize = 2048;
        loader->shrinkLargeTextures = !high;
    }
}
}
