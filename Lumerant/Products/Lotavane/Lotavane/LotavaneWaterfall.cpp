// The waterfall of the ponds that have one: the sheet of falling water, the
// drops, bubbles and foam thrown where it meets the pond, and the rings it
// keeps raising there.
#include "Lotavane/Lotavane/Lotavane.h"

#include "Lotavane/Pond/PondResources.h"

#include <CGlobalTimer.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

namespace Lotavane3D
{
namespace
{
// The particle systems start as if they had run this long.
constexpr int kLotavaneWaterfallWarmUpSteps = 200;
constexpr float kLotavaneWaterfallWarmUpStep = 0.1f;
}

void CLotavane::InitWaterfall()
{
    if (sceneManager->hasEntity("GroupedStones01"))
    {
        Ogre::Entity* stones = sceneManager->getEntity("GroupedStones01");
        stones->setVisibilityFlags(stones->getVisibilityFlags() | m_underwaterVisibilityMask);
    }
    if (sceneManager->hasEntity("FlowingWater01"))
    {
        m_waterfallMaterialName = MakeUniqueName("FlowingWater");
        CloneMaterialDefaultGroup("FlowingWater", m_waterfallMaterialName);
        sceneManager->getEntity("FlowingWater01")->setMaterialName(m_waterfallMaterialName);
        InitWaterfallMaterial();
    }
    const Ogre::StringVectorPtr textures =
        Ogre::ResourceGroupManager::getSingleton().findResourceNames(Ogre::RGN_DEFAULT, "Drop*.tga");
    Ogre::SceneNode* emitterNode = sceneManager->getSceneNode("Waterfall_Dummy01");
    for (const char* suffix : {"", "02"})
        for (const std::string& texture : *textures)
        {
            const std::string group = texture == "Drops.tga" && *suffix == '\0' ? "Foam" : std::string("Bubbles") + suffix;
            auto system = std::make_unique<CPondParticleSystem>();
            system->renderer.textureName = texture;
            system->renderer.sceneManager = sceneManager;
            system->renderer.options = &system->options;
            system->emitter.node = emitterNode;
            const std::string prefix = "Waterfall." + group;
            const auto vector = [this](const std::string& key) {
                return Ogre::Vector3(Parameter(key + "x"), Parameter(key + "y"), Parameter(key + "z"));
            };
            system->emitter.baseDirection = vector(prefix + ".Direction.");
            system->emitter.gravity = vector(prefix + ".Gravity.");
            system->AddParametersToTuningControl(prefix, &tuning);
            for (int step = 0; step < kLotavaneWaterfallWarmUpSteps; ++step)
                system->Update(kLotavaneWaterfallWarmUpStep);
            system->RemoveDead();
            if (group == "Foam")
                m_waterfallSystems.insert(m_waterfallSystems.begin(), TWaterfallSystem{std::move(system)});
            else
                m_waterfallSystems.push_back(TWaterfallSystem{std::move(system)});
        }
    // The fall keeps the water rippling where it lands.
    const float strength = GetParameter("Waterfall.Waves.Strength", 0.75f);
    const int number = static_cast<int>(GetParameter("Waterfall.Waves.Number", 5.0f));
    CWaterHeightField::TWaveGenerator generator;
    generator.columnMin = static_cast<int>(GetParameter("Waterfall.Waves.X_Min", 110.0f));
    generator.columnMax = static_cast<int>(GetParameter("Waterfall.Waves.X_Max", 120.0f));
    generator.rowMin = static_cast<int>(GetParameter("Waterfall.Waves.Y_Min", 73.0f));
    generator.rowMax = static_cast<int>(GetParameter("Waterfall.Waves.Y_Max", 74.0f));
    generator.sizeMin = generator.sizeMax = strength;
    for (int i = 0; i < number; ++i)
        m_water.WaveGenerators().push_back(generator);
}

void CLotavane::InitWaterfallMaterial()
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(m_waterfallMaterialName);
    Ogre::Technique* technique = material ? material->getBestTechnique() : nullptr;
    if (!technique || technique->getNumPasses() == 0)
        return;
    if (m_underwaterTexture)
        SetTextureUnitTexture(material, "Diffuse", m_underwaterTexture->getName());
    SetTextureUnitTexture(material, "Bump", "bump.dds");
    SetTextureUnitTexture(material, "Environment", m_pondRow[2]);
    SetTextureUnitTexture(material, "Specular", m_pondRow[3]);
    Ogre::Pass* pass = technique->getPass(0);
    const auto speed = [this](const std::string& bump) {
        const float y = Parameter("Waterfall.Bump." + bump + "_MoveSpeed.y");
        return Ogre::Vector3(Parameter("Waterfall.Bump." + bump + "_MoveSpeed.x"), y, 0.0f);
    };
    if (pass->hasVertexProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr vertex = pass->getVertexProgramParameters();
        SetNamedConstantIfExists(vertex, "bumpTile", Parameter("Waterfall.Bump.Tile"));
        SetNamedConstantIfExists(vertex, "bump1_speed", speed("Bump1"));
        SetNamedConstantIfExists(vertex, "bump2_speed", speed("Bump2"));
        SetNamedConstantIfExists(vertex, "bump3_speed", speed("Bump3"));
    }
    if (pass->hasFragmentProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr fragment = pass->getFragmentProgramParameters();
        SetNamedConstantIfExists(fragment, "bumpLevel", Parameter("Waterfall.Bump.Level"));
        SetNamedConstantIfExists(fragment, "fresnelPower", Parameter("Waterfall.Bump.FresnelPower"));
    }
}

void CLotavane::UpdateWaterfall()
{
    const float frameTime = CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f;
    for (TWaterfallSystem& entry : m_waterfallSystems)
    {
        CPondParticleSystem& system = *entry.system;
        system.camera = camera;
        system.Update(system.timeScale * frameTime);
        if (!system.particles.empty() && !entry.broken)
        {
            // A renderer the engine refused stays unused.
            if (!system.renderer.HasGeometry() && !system.renderer.Init())
                entry.broken = true;
            else
                system.renderer.FillVertices();
        }
        system.RemoveDead();
    }
}

void CLotavane::ReleaseWaterfall()
{
    m_waterfallSystems.clear();
    m_waterfallInitialised = false;
    // Each set-up makes a new copy of the sheet's material: the last one goes.
    if (!m_waterfallMaterialName.empty())
        Ogre::MaterialManager::getSingleton().remove(m_waterfallMaterialName, Ogre::RGN_DEFAULT);
    m_waterfallMaterialName.clear();
}
}
