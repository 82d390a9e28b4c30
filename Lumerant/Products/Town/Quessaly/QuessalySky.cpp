// The snowy town's sky (stars, gradient, moon and its glow, all behind the
// town) and its snowfall's colour gradient and fade planes.
#include "Town/Quessaly/Quessaly.h"

#include "Town/Scene/FirstPass.h"

#include <Common/Effects/Astronomy/AstronomicalTime.h>
#include <Common/Starry Sky/StarrySky.h>

#include <ProgramDefines.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <cstdio>

namespace
{
constexpr Ogre::uint8 kQuessalySkyMoonGlowQueue = 62;

// The first pass of the entity's first sub-entity's material, or null.
Ogre::Pass* EntityPass(Ogre::Entity* entity)
{
    return entity->getNumSubEntities() > 0 ? Town3D::FirstPass(entity->getSubEntity(0)->getMaterial()) : nullptr;
}

void FogOff(Ogre::Pass& pass)
{
    pass.setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
}

// Links a parameter (read with its default) to the node's uniform scale.
void LinkUniformScale(CTuningControlListener& links, const std::string& name, float defaultValue,
                      Ogre::SceneNode* node)
{
    links.GetParameter(name, defaultValue);
    links.AddParameterLink(name, [node](float scale) { node->setScale(scale, scale, scale); });
}

template <class T>
void SetVertexConstant(const Ogre::MaterialPtr& material, const std::string& name, const T& value)
{
    Ogre::Pass* pass = Town3D::FirstPass(material);
    if (pass && pass->hasVertexProgram())
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), name, value);
}
}

void Quessaly::InitSky()
{
    if (m_starrySky)
        return;
    GetParameter("StarrySky.SpeedUpFactor", 0.0f);
    AddParameterLink("StarrySky.SpeedUpFactor", [](float factor) { GetAstronomicalTime().timerFactor = factor; });
    m_starrySky = std::make_unique<CStarrySky>(sceneManager, &tuning, false);
    m_starrySky->Init();

    if (sceneManager->hasEntity("Skygradient_01"))
    {
        Ogre::Entity* gradient = sceneManager->getEntity("Skygradient_01");
        gradient->setRenderQueueGroupAndPriority(m_SkyboxRenderQueue, 100);
        if (Ogre::Pass* pass = EntityPass(gradient))
            pass->setDepthWriteEnabled(false);
        m_water.skyObjects.push_back(gradient);
    }

    if (sceneManager->hasEntity("Moon_01"))
    {
        Ogre::Entity* moon = sceneManager->getEntity("Moon_01");
        moon->getMesh()->_setBounds(Ogre::AxisAlignedBox(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), true);
        if (Ogre::SceneNode* node = moon->getParentSceneNode())
        {
            node->needUpdate();
            LinkUniformScale(*this, "Moon.scale", 1.0f, node);
        }
        if (Ogre::Pass* pass = EntityPass(moon))
        {
            FogOff(*pass);
            pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ONE_MINUS_SOURCE_COLOUR);
            pass->setDepthCheckEnabled(false);
            pass->setDepthWriteEnabled(false);
            pass->setCullingMode(Ogre::CULL_NONE);
        }
        moon->setRenderQueueGroupAndPriority(m_SkyboxRenderQueue, 101);
    }

    if (sceneManager->hasEntity("Moon_glow_01"))
    {
        Ogre::Entity* glow = sceneManager->getEntity("Moon_glow_01");
        Ogre::MaterialPtr material = glow->getNumSubEntities() > 0 ? glow->getSubEntity(0)->getMaterial() : nullptr;
        if (material)
            AddMaterialProgramDefines(material, "USE_OPACITY=1", "", "");
        if (Ogre::Pass* pass = EntityPass(glow))
        {
            FogOff(*pass);
            pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
            // Its queue comes after the town's: without the depth test the
            // glow would paint over the walls in front of it. At the far
            // depth it still lies behind everything the town has drawn.
            pass->setDepthCheckEnabled(true);
            pass->setDepthWriteEnabled(false);
            pass->setCullingMode(Ogre::CULL_NONE);
        }
        glow->setRenderQueueGroupAndPriority(kQuessalySkyMoonGlowQueue, 103);
        if (Ogre::SceneNode* node = glow->getParentSceneNode())
            LinkUniformScale(*this, "Moon.Glow.scale", 10.0f, node);
        GetParameter("Moon.Glow.alpha", 0.14f);
        AddParameterLink("Moon.Glow.alpha", [glow](float opacity) {
            Ogre::Pass* pass = EntityPass(glow);
            if (pass && pass->hasFragmentProgram())
                SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "opacity", opacity);
        });
    }
}

void Quessaly::InitSnowfall(Ogre::SceneManager* manager, TuningControl* tuningControl, Ogre::Camera* camera)
{
    Snowfall::InitSnowfall(manager, tuningControl, camera);
    Snow::CSnowfallParticleRenderer& renderer = particleSystem.renderer;
    if (!renderer.material)
        renderer.InitMaterial();
    if (!renderer.material)
        return;
    const Ogre::MaterialPtr material = renderer.material;
    const std::string p = "Snowfall.Effect.";
    for (const char* end : {"Top", "Bottom"})
    {
        const std::string colour = p + "SnowColor" + end + ".";
        const std::string constant = std::string("SnowColor") + end;
        AddParameterLink(colour + "r", colour + "g", colour + "b", p + "Gradient." + end,
                         [material, constant](float r, float g, float b, float gradient) {
                             SetVertexConstant(material, constant, Ogre::Vector4(r, g, b, gradient));
                         });
    }
    for (unsigned long n = 1; n <= 3; ++n)
    {
        const std::string plane = FormatString("%sPlane%lu.", p.c_str(), n);
        const std::string constant = FormatString("Plane%lu", n);
        AddParameterLink(plane + "Height", plane + "RangeUp", plane + "RangeDown",
                         [material, constant](float height, float up, float down) {
                             SetVertexConstant(material, constant, Ogre::Vector3(height, up, down));
                         });
    }
}
