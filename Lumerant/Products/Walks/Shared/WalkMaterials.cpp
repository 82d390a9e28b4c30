#include "Walks/Shared/WalkMaterials.h"

#include <EngineLookups.h>
#include <MaterialFog.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>

#include <algorithm>

namespace
{
constexpr Ogre::uint8 kHaloRenderQueue = 61;

Ogre::Pass* FirstPassOf(Ogre::Entity* entity)
{
    return entity->getNumSubEntities() > 0 ? FindFirstPass(entity->getSubEntity(0)->getMaterial()) : nullptr;
}

bool BlendsByAlpha(const Ogre::Pass* pass)
{
    return pass->getSourceBlendFactor() == Ogre::SBF_SOURCE_ALPHA &&
           pass->getDestBlendFactor() == Ogre::SBF_ONE_MINUS_SOURCE_ALPHA;
}
}

void Walks::ExcludeFromFog(Ogre::Pass* pass)
{
    pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
    ApplyFogToPass(pass);
}

void Walks::ExcludePanoramasFromFog(Ogre::SceneManager* sceneManager)
{
    for (Ogre::Entity* panorama : FindEntities("Panorama.*", sceneManager))
    {
        if (Ogre::Pass* pass = FirstPassOf(panorama))
            ExcludeFromFog(pass);
    }
}

void Walks::MakeAlphaBlendedMaterialsOpaque(const std::vector<std::string>& keptWords)
{
    for (const Ogre::MaterialPtr& material : FindMaterials(".*"))
    {
        const std::string& name = material->getName();
        if (std::any_of(keptWords.begin(), keptWords.end(),
                        [&name](const std::string& word) { return name.find(word) != std::string::npos; }))
            continue;
        Ogre::Pass* pass = FindFirstPass(material);
        if (pass && BlendsByAlpha(pass))
            pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ZERO);
    }
}

void Walks::MakeHalosAdditive(Ogre::SceneManager* sceneManager)
{
    for (Ogre::Entity* halo : FindEntities("bb2_.*Halo.*", sceneManager))
    {
        if (Ogre::Pass* pass = FirstPassOf(halo))
        {
            pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
            pass->setDepthWriteEnabled(false);
        }
        halo->setRenderQueueGroup(kHaloRenderQueue);
    }
}

void Walks::MakeMaterialsOpaqueByPrefix(const std::vector<std::string>& prefixes)
{
    for (const Ogre::MaterialPtr& material : FindMaterials(".*"))
    {
        const std::string& name = material->getName();
        if (std::none_of(prefixes.begin(), prefixes.end(),
                         [&name](const std::string& prefix) { return name.rfind(prefix, 0) == 0; }))
            continue;
        if (Ogre::Pass* pass = FindFirstPass(material))
            pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ZERO);
    }
}
