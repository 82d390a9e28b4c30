#include "Common/Effects/NoiseSmoke/NoiseSmoke.h"

#include <EngineLookups.h>
#include <BaseApplication.h>
#include <MaterialCloning.h>
#include <MaxNoiseModifier.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <regex>

namespace
{
const std::string kNoise = "SmokeTextured.Noise.";
const char* const kSmokes = "bb_Smoke.*";

// The smoke's own material, or null when the template is missing.
Ogre::MaterialPtr OwnMaterial(Ogre::SubEntity* subEntity)
{
    const Ogre::MaterialPtr old = subEntity->getMaterial();
    const Ogre::Pass* oldPass = FindFirstPass(old);
    const char* const smokeTemplate =
        oldPass && oldPass->getTextureUnitState("Lightmap") ? "NoiseSmokeLightmap" : "NoiseSmoke";
    const std::string name = old->getName() + FormatString("%i", NextUniqueNameNumber());
    if (!CloneMaterial(smokeTemplate, name, "General"))
        return Ogre::MaterialPtr();
    const Ogre::MaterialPtr own = Ogre::MaterialManager::getSingleton().getByName(name, "General");
    CopyMaterialProperties(old, own);
    subEntity->setMaterial(own);
    return own;
}

std::string ScrollKey(const std::string& name)
{
    static const std::regex keyed(R"(bb_Smoke(\w+_\w+))");
    std::smatch match;
    if (std::regex_match(name, match, keyed) && match.size() == 2)
        return match[1];
    return "1_1";
}
}

void NoiseSmoke::Init(BaseApplication& application, Opacity opacity)
{
    float start = RandomFloat(-100.0f, 100.0f);
    for (Ogre::Entity* smoke : FindEntities(kSmokes, application.sceneManager))
    {
        if (smoke->getNumSubEntities() == 0)
            continue;
        smoke->setRenderQueueGroup(61);
        const Ogre::MaterialPtr own = OwnMaterial(smoke->getSubEntity(0));
        Ogre::Pass* pass = FindFirstPass(own);
        if (!pass)
            continue;
        pass->setDepthWriteEnabled(false);
        pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
        if (opacity == Opacity::Linked)
        {
            application.GetParameter("SmokeTextured.Alpha", 1.0f);
            application.AddParameterLink("SmokeTextured.Alpha", [pass](float alpha) { SetPassOpacity(pass, alpha); });
        }
        else if (pass->hasFragmentProgram())
        {
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "opacity", 1.0f);
        }

        auto* noise = new MaxNoiseModifier();
        application.nodeModifiers.emplace_back(smoke->getParentSceneNode(), noise);
        application.AddParameterLink(kNoise + "Scale", [noise](float scale) { noise->m_Scale = scale; });
        application.AddParameterLink(kNoise + "Frequency", [noise](float frequency) { noise->m_Frequency = frequency; });
        noise->m_WeightByLength = true;
        application.AddParameterLink(kNoise + "Strength", [noise](float strength) {
            noise->m_Strength = Ogre::Vector3(strength, 0.0f, 0.0f);
        });
        start += RandomFloat(10.0f, 100.0f);
        noise->m_PhaseOffset = start;
        application.AddParameterLink(kNoise + "NoiseMove_Speed", [noise](float speed) {
            noise->m_DriftDirection = Ogre::Vector3(0.0f, 0.0f, -1.0f);
            noise->m_DriftSpeed = speed;
        });
        if (pass->getNumTextureUnitStates() > 0)
        {
            Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
            application.AddParameterLink("SmokeTextured.TextureAnim_Speed." + ScrollKey(smoke->getName()),
                                         [unit](float speed) { unit->setScrollAnimation(0.0f, -speed); });
        }
    }
}

void NoiseSmoke::Hide(Ogre::SceneManager* scene)
{
    for (Ogre::Entity* smoke : FindEntities(kSmokes, scene))
        smoke->setVisible(false);
}

void SetPassOpacity(Ogre::Pass* pass, float opacity)
{
    if (pass->hasFragmentProgram())
    {
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "opacity", opacity);
        return;
    }
    if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL,
                                                        opacity, opacity, 0.0f);
}
