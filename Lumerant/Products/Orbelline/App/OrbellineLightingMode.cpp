// The globe's lighting modes (simple, day-night, scattering) and the
// textures reloaded at the other quality.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Clouds/SimpleClouds.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"
#include "Orbelline/Water/Water.h"

#include <ManualTextureLoader.h>
#include <TextureReload.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <set>
#include <vector>

namespace Orbelline3D
{
namespace
{
// The warning names the operation as the program always has.
constexpr const char* kTexturesQualitySignature =
    "void __cdecl Orbelline3D::COrbelline::SetTexturesQuality(bool)";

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
    ManualTextureLoader* loader = ManualTextureLoader::getSingletonPtr();
    for (const Ogre::TexturePtr& texture : TexturesToReload(sky, high ? 1024 : 2048))
    {
        if (loader)
        {
            loader->maxTextureSize = sky.count(texture->getName()) != 0 ? 0 : 2048;
            loader->shrinkLargeTextures = !high;
        }
        ReloadTexture(texture, kTexturesQualitySignature);
    }
    if (loader)
    {
        loader->maxTextureSize = 2048;
        loader->shrinkLargeTextures = !high;
    }
}
}
