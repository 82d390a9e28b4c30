#include "Monuments/Base/MonumentsBase.h"

#include "Monuments/Base/MountainFog.h"

#include "Common/TextFiles/EntityListFile.h"

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <MaterialFog.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <utility>

namespace
{
const char* const kMicroTexture = "Rock_microtexture01.dds";
const char* const kTiledTemplate = "Diffuse-LightmapTiled";

Ogre::Pass* FirstPassOf(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

bool IsTiled(const Ogre::MaterialPtr& material)
{
    return material && material->getNumTechniques() > 0 && material->getTechnique(0)->getName() == kTiledTemplate;
}

bool MicroTextureAvailable()
{
    if (Ogre::TextureManager::getSingleton().getByName(kMicroTexture, Ogre::RGN_AUTODETECT))
        return true;
    CSceneLoader loader;
    std::string resolved;
    return loader.LoadTexture(kMicroTexture, resolved);
}
}

MonumentsBase::MonumentsBase(std::string scenePack)
    : m_ScenePack(std::move(scenePack))
{
    m_RotateSkybox = true;
}

bool MonumentsBase::LoadScene()
{
    CSceneLoader loader;
    loader.Load(m_ScenePack.c_str(), sceneManager);
    return true;
}

bool MonumentsBase::InitScene()
{
    InitBackgrounds();
    InitLandscapeLightmapTiling();
    return true;
}

void MonumentsBase::InitBackgrounds()
{
    const EntityListFile backgrounds("Backgrounds.txt", EntityListFile::Missing::Raises);
    backgrounds.ForEachEntity(sceneManager, [this](Ogre::Entity* entity, const std::string&) {
        entity->setRenderQueueGroup(kBackgroundQueue);
        m_Backgrounds.push_back(entity);
    });
    if (sceneManager->hasEntity("SkyGradient"))
        sceneManager->getEntity("SkyGradient")->setRenderQueueGroup(kSkyGradientQueue);
}

void MonumentsBase::InitLandscapeLightmapTiling()
{
    const bool microTexture = MicroTextureAvailable();
    for (Ogre::Entity* entity : FindEntities("Object.*", sceneManager))
    {
        for (unsigned int i = 0; i < entity->getNumSubEntities(); ++i)
        {
            Ogre::SubEntity* subEntity = entity->getSubEntity(i);
            const Ogre::MaterialPtr& current = subEntity->getMaterial();
            if (std::find(m_TiledMaterials.begin(), m_TiledMaterials.end(), current) != m_TiledMaterials.end())
                continue;
            if (!IsTiled(current) && microTexture &&
                CloneMaterial(kTiledTemplate, current->getName(), Ogre::RGN_DEFAULT))
            {
                Ogre::Pass* pass = FirstPassOf(subEntity->getMaterial());
                if (Ogre::TextureUnitState* unit = pass ? pass->getTextureUnitState("Lightmap") : nullptr)
                    unit->setTextureName(kMicroTexture);
            }
            if (IsTiled(subEntity->getMaterial()))
                m_TiledMaterials.push_back(subEntity->getMaterial());
        }
    }
    for (const Ogre::MaterialPtr& material : m_TiledMaterials)
    {
        AddParameterLink("LightmapsTexCoord.TileX", "LightmapsTexCoord.TileY",
                         [this, material](float x, float y) { SetLightmapTiling(material, x, y); });
    }
}

void MonumentsBase::SetLightmapTiling(const Ogre::MaterialPtr& material, float tileX, float tileY)
{
    Ogre::Pass* pass = FirstPassOf(material);
    if (!pass)
        return;
    if (pass->hasVertexProgram() &&
        pass->getVertexProgramParameters()->_findNamedConstantDefinition("lightmapTile", false))
    {
        pass->getVertexProgramParameters()->setNamedConstant("lightmapTile", Ogre::Vector2(tileX, tileY));
        return;
    }
    Ogre::TextureUnitState* unit = pass->getTextureUnitState("Lightmap");
    if (!unit)
        return;
    // A tile of 0 (a missing value) would make an infinite scale: that axis keeps its own.
    if ((tileX == 0.0f || tileY == 0.0f) && !m_ZeroTileLogged)
    {
        m_ZeroTileLogged = true;
        LogEngineMessage(FormatString("Monuments: a lightmap tile of 0 keeps the texture scale of %s on that axis.",
                                      material->getName().c_str()));
    }
    if (tileX != 0.0f)
        unit->setTextureUScale(1.0f / tileX);
    if (tileY != 0.0f)
        unit->setTextureVScale(1.0f / tileY);
}

void MonumentsBase::renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip)
{
    LMBaseApplication::renderQueueStarted(queueGroupId, invocation, skip);
    if (queueGroupId == kBackgroundQueue && IsDisplayViewport())
        ApplyMountainFog();
}

Ogre::ColourValue MonumentsBase::GetMountainFogColor()
{
    return Monuments::MountainFog::ReadColour(*this);
}

void MonumentsBase::ApplyMountainFog()
{
    const Ogre::ColourValue colour = GetMountainFogColor();
    const Monuments::MountainFog fog = Monuments::MountainFog::Read(*this);
    for (Ogre::Entity* entity : m_Backgrounds)
    {
        for (unsigned int i = 0; i < entity->getNumSubEntities(); ++i)
        {
            Ogre::Pass* pass = FirstPassOf(entity->getSubEntity(i)->getMaterial());
            if (!pass)
                continue;
            fog.OverrideFogOf(pass, colour);
            if (pass->hasVertexProgram() && m_FogModePasses.insert(pass).second)
                ApplyFogToPass(pass);
        }
    }
}

void MonumentsBase::InitSounds()
{
    if (!initSoundManager())
        return;
    music = LoadSound("music", "music01.ogg", true, false);
}
