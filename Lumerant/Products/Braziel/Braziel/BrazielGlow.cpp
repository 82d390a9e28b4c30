// The fireside's lava glow on logs and embers, and the heat haze above the fire.
#include "Braziel/Braziel/Braziel.h"

#include "Braziel/AirRefraction/AirRefractionMesh.h"

#include <EngineException.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <TextureMixer.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <algorithm>

namespace
{
const unsigned kLavaSize = 128;
const unsigned kRefractionWidth = 4096;
const unsigned kRefractionHeight = 2048;
// Only the mixer's quad carries this flag; only the lava texture's view shows it.
const Ogre::uint32 kLavaMask = 32;
const char* const kRefractedPattern = "(Log.+|Carbons.+|Flame.+|Back.+|ParticlesEntity.+|SmokeEntity.+)";

// A render texture of 24-bit colour, or of 32 bits where the render system
// cannot render into 24 (GL3Plus may refuse R8G8B8 frame buffers).
Ogre::TexturePtr CreateColourTarget(const std::string& name, unsigned width, unsigned height)
{
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    for (Ogre::PixelFormat format : {Ogre::PF_R8G8B8, Ogre::PF_X8R8G8B8})
    {
        try
        {
            Ogre::TexturePtr texture =
                textures.createManual(name, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, width, height, 1, 0, format,
                                      Ogre::TU_RENDERTARGET);
            if (texture->getBuffer()->getRenderTarget())
                return texture;
        }
        catch (const Ogre::Exception& e)
        {
            LogEngineMessage(FormatString("%s: %s cannot be rendered into: %s", name.c_str(),
                                          Ogre::PixelUtil::getFormatName(format).c_str(), e.getDescription().c_str()));
        }
        if (textures.resourceExists(name, Ogre::RGN_DEFAULT))
            textures.remove(name, Ogre::RGN_DEFAULT);
    }
    ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, FormatString("Can't create render texture '%s'.", name.c_str()),
                  "Braziel::CreateColourTarget");
}

Ogre::MaterialPtr RequiredMaterial(const std::string& name)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    if (!material)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, FormatString("Material '%s' not found.", name.c_str()),
                      "Braziel::InitLava");
    return material;
}

Ogre::TextureUnitState* UnitOf(const Ogre::MaterialPtr& material, unsigned short index)
{
    return material->getTechnique(0)->getPass(0)->getTextureUnitState(index);
}
}

void Braziel::InitLava()
{
    m_LavaTexture = CreateColourTarget("LavaMixedTexture", kLavaSize, kLavaSize);
    // Draws only the mixer's quad, over itself, whenever the render textures update.
    Ogre::Viewport* viewport = m_LavaTexture->getBuffer()->getRenderTarget()->addViewport(camera, 0);
    viewport->setClearEveryFrame(false, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    viewport->setVisibilityMask(kLavaMask);
    viewport->setOverlaysEnabled(false);

    const std::string lava = UnitOf(RequiredMaterial("Log_lava 01"), 0)->getTextureName();
    m_LavaMixer = std::make_unique<TextureMixer>(sceneManager, kLavaMask, lava, lava, 1.0f, 0.5f);
    m_LavaMixer->m_Layers[0].scrollSpeedU = GetParameter("Lava.MixerTex1AnimX", 0.0f);
    m_LavaMixer->m_Layers[0].scrollSpeedV = GetParameter("Lava.MixerTex1AnimY", 0.0f);
    m_LavaMixer->m_Layers[1].scrollSpeedU = GetParameter("Lava.MixerTex2AnimX", 0.0f);
    m_LavaMixer->m_Layers[1].scrollSpeedV = GetParameter("Lava.MixerTex2AnimY", 0.0f);
    m_LavaMixer->m_Layers[1].rotation = Ogre::Math::PI;
    m_LavaMixer->m_MaterialNumber = 1;
    // The first frame makes its material.
    m_LavaMixer->m_Dirty = true;

    const struct
    {
        std::string material;
        std::string entity;
        std::string prefix;
    } glowing[] = {{"Log_lava 01", "Log_lava01", "Log_lava.01."},
                   {"Log_lava 02", "Log_lava02", "Log_lava.02."},
                   {"Log_lava 03", "Log_lava03", "Log_lava.03."},
                   {"Log_lava 04", "Log_lava04", "Log_lava.04."},
                   {"Carbons_lava 01", "Carbons_lava01", "Carbons_lava.01."}};
    for (const auto& part : glowing)
    {
        const Ogre::MaterialPtr own = RequiredMaterial(part.material);
        const std::string cloneName = part.material + "_clone";
        if (!CloneMaterialDefaultGroup("Lava", cloneName))
            RequiredMaterial("Lava");
        const Ogre::MaterialPtr clone = RequiredMaterial(cloneName);
        Ogre::TextureUnitState* glow = UnitOf(clone, 0);
        glow->setScrollAnimation(-GetParameter(part.prefix + "AnimX", 0.0f), -GetParameter(part.prefix + "AnimY", 0.0f));
        glow->setTextureName(m_LavaTexture->getName());
        UnitOf(clone, 1)->setTextureName(UnitOf(own, 1)->getTextureName());
        sceneManager->getEntity(part.entity)->setMaterial(clone);
    }
}

void Braziel::InitAirRefraction()
{
    Ogre::Entity* profile = sceneManager->getEntity("Airplane01");
    // The plane only gives the haze its height profile.
    profile->setVisible(false);
    if (!m_Refraction)
        return;

    LogEngineMessage(FormatString("m_AirRefractionTexture: %i %i", kRefractionWidth, kRefractionHeight));
    m_AirRefractionTexture = CreateColourTarget("AirRefractionTexture", kRefractionWidth, kRefractionHeight);
    LogEngineMessage(FormatString("m_AirRefractionTexture: %i %i", static_cast<int>(m_AirRefractionTexture->getWidth()),
                                  static_cast<int>(m_AirRefractionTexture->getHeight())));
    Ogre::Camera* view = sceneManager->getCamera("Camera01_rt");
    view->setAutoAspectRatio(false);
    view->setAspectRatio(1.7777778f);
    Ogre::Viewport* viewport = m_AirRefractionTexture->getBuffer()->getRenderTarget()->addViewport(view, 0);
    viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    viewport->setBackgroundColour(Ogre::ColourValue::Black);
    viewport->setOverlaysEnabled(false);
    viewport->setVisibilityMask(m_VisibilityBit);

    // The texture shows the logs, embers, flames, back walls and particles
    // alone; the windows still show them as ordinary objects.
    for (Ogre::Entity* entity : FindEntities(kRefractedPattern, sceneManager))
        entity->setVisibilityFlags(Ogre::MovableObject::getDefaultVisibilityFlags() | m_VisibilityBit);
    if (Ogre::MaterialPtr haze = Ogre::MaterialManager::getSingleton().getByName("AirRefraction", Ogre::RGN_AUTODETECT))
        UnitOf(haze, 0)->setTexture(m_AirRefractionTexture);

    Ogre::SceneNode* first = sceneManager->getSceneNode("Dummy01");
    Ogre::SceneNode* second = sceneManager->getSceneNode("Dummy02");
    const int rows = TruncateToInt(GetParameter("AirRefraction.Height", 0.0f));
    const int columns = TruncateToInt(GetParameter("AirRefraction.Width", 0.0f));
    m_AirRefractionMesh.reset();
    m_AirRefractionMesh = std::make_unique<Braziel3D::AirRefractionMesh>(
        sceneManager, static_cast<unsigned>(std::max(columns, 0)), static_cast<unsigned>(std::max(rows, 0)), first,
        second, profile);
}
