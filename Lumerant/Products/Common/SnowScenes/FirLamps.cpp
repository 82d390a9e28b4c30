#include "Common/SnowScenes/FirLamps.h"

#include "Common/Tuning/OncePerProcess.h"

#include <MaterialCloning.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace
{
Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

void AnimateLightmaps(Ogre::Entity* entity, float fps)
{
    for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
    {
        if (Ogre::Pass* pass = FirstPass(entity->getSubEntity(i)->getMaterial()))
            SetLightmapAnimationFPS(pass->getTextureUnitState("Lightmap"), fps);
    }
}
}

void SetLightmapAnimationFPS(Ogre::TextureUnitState* unit, float fps)
{
    if (!unit || unit->getNumFrames() <= 1 || fps <= 0.0f)
        return;
    std::vector<Ogre::String> frames;
    for (unsigned int i = 0; i < unit->getNumFrames(); ++i)
        frames.push_back(unit->getFrameTextureName(i));
    unit->setAnimatedTextureName(frames, static_cast<float>(frames.size()) / fps);
}

void FirLamps::Create(Ogre::SceneManager* sceneManager, const Settings& settings, float fps)
{
    m_Settings = settings;
    if (!sceneManager->hasEntity(settings.tree))
        return;
    m_Tree = sceneManager->getEntity(settings.tree);
    AnimateLightmaps(m_Tree, fps);
    for (const std::string& name : settings.alsoAnimated)
    {
        if (sceneManager->hasEntity(name))
            AnimateLightmaps(sceneManager->getEntity(name), fps);
    }
    m_Lamps = FindEntities(settings.lampPattern, sceneManager);
    for (Ogre::Entity* lamp : m_Lamps)
    {
        const size_t remade = settings.remakeFirstMaterialOnly ? std::min<size_t>(1, lamp->getNumSubEntities())
                                                               : lamp->getNumSubEntities();
        for (size_t i = 0; i < remade; ++i)
            CloneMaterial("Lamp", lamp->getSubEntity(i)->getMaterialName(), "General");
    }
}

Ogre::TextureUnitState* FirLamps::GetLightmap() const
{
    if (!m_Tree || m_Tree->getNumSubEntities() == 0)
        return nullptr;
    Ogre::Pass* pass = FirstPass(m_Tree->getSubEntity(0)->getMaterial());
    return pass ? pass->getTextureUnitState("Lightmap") : nullptr;
}

void FirLamps::Update(const CTuningControlListener& tuning, uint32_t glowFlag)
{
    Ogre::TextureUnitState* lightmap = GetLightmap();
    if (!lightmap || m_Lamps.size() != lightmap->getNumFrames())
        return;
    const float on = ReadOncePerProcess(m_Settings.scope, tuning, m_Settings.prefix + "ColourOn", 1.0f);
    const float off = ReadOncePerProcess(m_Settings.scope, tuning, m_Settings.prefix + "ColourOff", 0.1f);
    const unsigned int frame = lightmap->getCurrentFrame();
    for (size_t i = 0; i < m_Lamps.size(); ++i)
    {
        Ogre::Entity* lamp = m_Lamps[i];
        const bool lit = i == frame;
        const float value = lit ? on : off;
        lamp->setVisibilityFlags(lit ? lamp->getVisibilityFlags() | glowFlag : lamp->getVisibilityFlags() & ~glowFlag);
        for (size_t s = 0; s < lamp->getNumSubEntities(); ++s)
        {
            Ogre::Pass* pass = FirstPass(lamp->getSubEntity(s)->getMaterial());
            if (!pass)
                continue;
            pass->setDepthBias(0.0f, 0.0f);
            if (m_Settings.passColours)
            {
                pass->setAmbient(value, value, value);
                pass->setSelfIllumination(value, value, value);
                continue;
            }
            if (!pass->hasFragmentProgram())
                continue;
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
            if (parameters->_findNamedConstantDefinition("color"))
                parameters->setNamedConstant("color", Ogre::ColourValue(value, value, value, 1.0f));
        }
    }
}

void FirLamps::BringLitLampsForward(uint32_t glowFlag) const
{
    if (glowFlag == 0)
        return;
    for (Ogre::Entity* lamp : m_Lamps)
    {
        if ((lamp->getVisibilityFlags() & glowFlag) == 0)
            continue;
        for (size_t s = 0; s < lamp->getNumSubEntities(); ++s)
        {
            if (Ogre::Pass* pass = FirstPass(lamp->getSubEntity(s)->getMaterial()))
                pass->setDepthBias(30.0f, 0.0f);
        }
    }
}
