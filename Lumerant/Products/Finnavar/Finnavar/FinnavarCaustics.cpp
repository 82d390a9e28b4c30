// The moving caustics: the light shafts share the caustic camera that
// projects "Ray 01"'s pattern from above; the seabed's caustic objects wear
// clones of the caustic templates, the sharks and fish their bump lighting.
#include "Finnavar/Finnavar/Finnavar.h"

#include "Finnavar/Units/Shark.h"

#include "Marivelle/SunRays/CausticAnimation.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace Finnavar3D
{
namespace
{
// The queue of the caustic objects that blend with what lies behind them.
constexpr Ogre::uint8 kAlphaQueue = 75;

Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

}

void CFinnavar::InitSunRays()
{
    // The light shafts read the caustic offset too, with no motion when the
    // values lack it; the scene's own default comes first.
    ReadCausticOffset();
    m_SunRays.visibilityCamera = camera;
    m_SunRays.Init(sceneManager, &tuning, "Caustic");
}

void CFinnavar::InitBottomCaustics()
{
    const auto bottom = m_SceneSets.find("Bottom");
    if (bottom != m_SceneSets.end())
    {
        const SceneSet& set = bottom->second;
        if (set.loaded >= 0 && static_cast<size_t>(set.loaded) < set.causticObjects.size())
        {
            for (const std::string& name : set.causticObjects[static_cast<size_t>(set.loaded)])
            {
                if (sceneManager->hasEntity(name))
                    InitCausticObject(name);
            }
        }
    }
    ApplySceneParameters();
    ApplyBumpParameters();
}

void CFinnavar::InitCausticObject(const std::string& entityName)
{
    if (!sceneManager->hasEntity(entityName))
        return;
    Ogre::Entity* entity = sceneManager->getEntity(entityName);
    const std::string base = entity->getSubEntity(0)->getMaterialName();
    const std::string cloneName = base + "_Caustic";
    ReadCausticProjection();

    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr clone = materials.getByName(cloneName, Ogre::RGN_AUTODETECT);
    if (!clone)
    {
        const Ogre::Pass* basePass = FirstPass(materials.getByName(base, Ogre::RGN_AUTODETECT));
        const size_t units = basePass ? basePass->getNumTextureUnitStates() : 0;
        if (units == 2)
        {
            CloneMaterial("CausticRock", cloneName, Ogre::RGN_DEFAULT);
        }
        else if (units == 3)
        {
            CloneMaterial("CausticRock_alpha", cloneName, Ogre::RGN_DEFAULT);
            entity->setRenderQueueGroup(kAlphaQueue);
        }
        ReapplyCloneProperties(base, cloneName);
        const std::vector<Ogre::String> frames = Marivelle3D::CausticAnimation::Frames();
        clone = materials.getByName(cloneName, Ogre::RGN_AUTODETECT);
        if (!clone)
        {
            LogEngineMessage(FormatString("ERROR: Can't initialize caustic material %s", cloneName.c_str()));
            return;
        }
        for (Ogre::Technique* technique : clone->getTechniques())
        {
            for (Ogre::Pass* pass : technique->getPasses())
            {
                SetCausticProjection(pass);
                Marivelle3D::CausticAnimation::Animate(pass->getTextureUnitState("Projection"), frames);
            }
        }
    }
    if (const Ogre::Pass* pass = FirstPass(clone); pass && pass->getTextureUnitState("Alpha"))
        entity->setRenderQueueGroup(kAlphaQueue);
    entity->setMaterial(clone);
    m_BottomCausticMaterials.push_back(clone);
}
}
