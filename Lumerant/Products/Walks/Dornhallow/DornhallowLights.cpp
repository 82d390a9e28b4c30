// The snowy walk's light: the tunable lights, the lamp halos, the candle
// flames and the lanterns' metal and glass.
#include "Walks/Dornhallow/Dornhallow.h"

#include "Common/Effects/FlipbookFlames.h"
#include "Common/Lights/LightGroupPattern.h"

#include <EngineLookups.h>
#include <FogModeOf.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace
{
constexpr Ogre::uint8 kHaloQueue = 51;
constexpr Ogre::uint8 kLanternGlassQueue = 71;
}

void Dornhallow::InitLightParameters()
{
    const LightGroupPattern baseName("");
    for (const auto& [name, object] : sceneManager->getMovableObjects(Ogre::LightFactory::FACTORY_TYPE_NAME))
    {
        Ogre::Light* light = static_cast<Ogre::Light*>(object);
        light->setLightMask(name.find("rabbit") != std::string::npos ? kRabbitLights : kSceneLights);
        // Lamp_1 and Lamp_2 share "Light.Lamp."; a name without a number uses "Light.".
        std::string base;
        const std::string p = baseName.Match(name, base) ? "Light." + base + "." : "Light.";
        GetParameter(p + "Range", 10000.0f);
        AddParameterLink(p + "Range", p + "AttenConst", p + "AttenLinear", p + "AttenQuad",
                         [light](float range, float constant, float linear, float quadratic) {
                             light->setAttenuation(range, constant, linear, quadratic);
                         });
        const Ogre::ColourValue diffuse = light->getDiffuseColour();
        GetParameter(p + "Color.R", diffuse.r);
        GetParameter(p + "Color.G", diffuse.g);
        GetParameter(p + "Color.B", diffuse.b);
        AddParameterLink(p + "Color.R", p + "Color.G", p + "Color.B", [light](float r, float g, float b) {
            light->setDiffuseColour(r, g, b);
            light->setSpecularColour(r, g, b);
        });
    }
}

void Dornhallow::InitHalos()
{
    // Read once: black fog on additive halos fades them out with distance.
    const Ogre::FogMode mode = FogModeOf(tuning.GetParameter("Fog.Mode", 0.0f).Value);
    const float density = tuning.GetParameter("Fog.Density", 0.0f).Value;
    for (Ogre::Entity* halo : FindEntities("bb2_Halo.*", sceneManager))
    {
        halo->setRenderQueueGroup(kHaloQueue);
        if (halo->getNumSubEntities() == 0)
            continue;
        Ogre::Pass* pass = FindFirstPass(halo->getSubEntity(0)->getMaterial());
        if (!pass)
            continue;
        pass->setSceneBlending(Ogre::SBT_ADD);
        pass->setDepthWriteEnabled(false);
        pass->setFog(true, mode, Ogre::ColourValue::Black, density, 0.0f, 1.0f);
    }
}

void Dornhallow::InitFlames(LMBaseApplication& app)
{
    FlipbookFlames(app.sceneManager, app, FlipbookFlames::Candles());
}

void Dornhallow::InitEnvSpecObjects()
{
    InitLanternMaterials(".*Bump_Lantern_.*", "Metal", "Lamps.Metal.", false);
    InitLanternMaterials(".*Glass_.*", "Glass", "Lamps.Glass.", true);
}

void Dornhallow::InitLanternMaterials(const std::string& pattern, const std::string& source,
                                      const std::string& prefix, bool glass)
{
    if (!Ogre::MaterialManager::getSingleton().resourceExists(source, Ogre::RGN_AUTODETECT))
        return;
    for (const Ogre::MaterialPtr& found : FindMaterials(pattern))
    {
        const std::string name = found->getName();
        CloneMaterial(source, name, "General");
        const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
        Ogre::Pass* pass = FindFirstPass(material);
        if (!pass)
            continue;
        if (glass)
        {
            for (const auto& [entityName, object] : sceneManager->getMovableObjects("Entity"))
            {
                auto* entity = static_cast<Ogre::Entity*>(object);
                if (entity->getNumSubEntities() > 0 && entity->getSubEntity(0)->getMaterialName() == name)
                    entity->setRenderQueueGroup(kLanternGlassQueue);
            }
            pass->setDepthWriteEnabled(false);
            pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
        }
        AddParameterLink(prefix + "FresnelPow", prefix + "MinReflect", prefix + "ReflectFactor",
                         [material](float power, float minimum, float factor) {
                             Ogre::Pass* first = FindFirstPass(material);
                             if (first && first->hasFragmentProgram())
                                 SetNamedConstantIfExists(first->getFragmentProgramParameters(), "fresnelParams",
                                                          Ogre::Vector3(power, minimum, factor));
                         });
    }
}
