// The town's water, waterfall and splashes, and its props: halos, doors and
// the barrier, window glass, clock hands and rotors.
#include "Town/Scene/TownBase.h"

#include "Town/Doors/AutomaticDoorsForUnits.h"
#include "Town/Doors/CarBarrier.h"
#include "Town/Scene/FirstPass.h"

#include <Common/Effects/MaterialConstants.h>
#include <Common/Effects/WaterSetup.h>
#include <Common/Effects/WaterfallSetup.h>

#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <UnitController.h>
#include <UnitManager.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTagPoint.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Town3D
{
namespace
{
constexpr float kDegree = 0.017453292f;

// The scene node an entity hangs from, through the tag points of a skeleton.
Ogre::SceneNode* OwningNode(Ogre::Entity* entity)
{
    Ogre::Node* parent = entity->getParentNode();
    while (auto* tag = dynamic_cast<Ogre::TagPoint*>(parent))
    {
        Ogre::Entity* owner = tag->getParentEntity();
        parent = owner ? owner->getParentNode() : nullptr;
    }
    return dynamic_cast<Ogre::SceneNode*>(parent);
}
}

void TownBase::InitWater()
{
    WaterSetup setup = WaterSetup::Town();
    setup.light = m_sunLight;
    setup.Apply(m_water, sceneManager, GetCurrentCamera(), &tuning);
    // No other surface of the towns shows what the water mirrors: the rails
    // and the ice rink show an environment picture of their own.
    m_water.SetReflectionShownByWaterOnly(true);
}

void TownBase::InitWaterfall()
{
    WaterfallSetup setup;
    setup.templateCopies = {{"QYWaterfallFoam", "WaterfallFoam"}, {"QYWaterfallFoamNoDepth", "WaterfallFoamNoDepth"}};
    setup.light = m_sunLight;
    setup.environmentTexture = "EnvironmentWaterfall.dds";
    setup.surfaces = {{"Waterfall_01", "Waterfall."}};
    setup.foams = {{"Waterfall_foam_01", "Waterfall.", true},
                   {"Water_low_foam_01", "Waterfall.Low.", false},
                   {"Water_low_foam_02", "Waterfall.Low.", false},
                   {"Water_low_foam_03", "Waterfall.Low.", false}};
    setup.underwaterFile = "Underwater_high.txt";
    setup.hiddenPattern = "Underwater_high.*";
    setup.Apply(m_waterfall, sceneManager, &tuning);
}

void TownBase::InitWaterParticles()
{
    WaterParticleSystems::Setup setup;
    setup.tuningPrefix = "WaterParticles%02i";
    setup.stretchParticles = true;
    m_waterParticles.Create(sceneManager, &tuning, setup);
}

void TownBase::InitHalos()
{
    m_haloAngleController.AddGroup("TrafficLights", sceneManager, "bb2_.*traffic.*");
    m_haloAngleController.AddToTuning(&tuning, "Halo");
    for (Ogre::Entity* entity : FindEntities("bb2?_.*[Hh]alo.*", sceneManager))
    {
        entity->setRenderQueueGroup(70);
        const std::string materialName = entity->getSubEntity(0)->getMaterialName();
        if (!CloneMaterial("Halo", materialName, ""))
            continue;
        if (Ogre::Pass* pass = FirstPass(MaterialNamed(materialName)))
        {
            pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
            pass->setDepthWriteEnabled(false);
        }
        AddParameterLink("Halo.FadeoutDistance", "Halo.Alpha", [entity](float fadeoutDistance, float alpha) {
            const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
            SetNamedConstantIfExists(FirstPassVertexParameters(material), "FadeoutDistance", fadeoutDistance);
            SetNamedConstantIfExists(FirstPassFragmentParameters(material), "MaxAlpha", alpha);
        });
    }
    m_lightHalos.Init(sceneManager, tuning, "Halo");
}

void TownBase::InitAutomaticDoors()
{
    const auto addDoor = [this](std::unique_ptr<AutomaticDoors> door, const std::string& name) {
        door->SetAnimationParams(0, 19, 19, 39, 1.0f);
        door->AddToTuning(tuning, "AutomaticDoors." + name);
        m_doors.push_back(std::move(door));
    };
    addDoor(std::make_unique<CarBarrier>(sceneManager, "Lift_Barrier_01_[0-9]+"), "Lift_Barrier_01");
    if (!m_unitsEnabled || !m_mainUnitController)
        return;
    // The railway station's doors open for the third further script's units;
    // a town without it has none.
    const std::pair<const char*, UnitController*> sources[] = {
        {"Store_slide_door_%02lu", m_mainUnitController.get()},
        {"Railwaystation_slide_door_%02lu",
         m_additionalUnitControllers.size() > 2 ? m_additionalUnitControllers[2].get() : nullptr}};
    for (const auto& [format, controller] : sources)
    {
        if (!controller || !controller->GetUnitManager())
            continue;
        const std::vector<CUnit*>* units = &controller->GetUnitManager()->GetUnits();
        for (unsigned long n = 1;; ++n)
        {
            const std::string name = FormatString(format, n);
            if (!sceneManager->hasSceneNode(name + "_01"))
                break;
            addDoor(std::make_unique<AutomaticDoorsForUnits>(sceneManager, name + "_[0-9]+", units), name);
        }
    }
}

void TownBase::InitGlass()
{
    for (Ogre::Entity* entity : FindEntities(".*_glass.*", sceneManager))
    {
        const std::string materialName = entity->getSubEntity(0)->getMaterialName();
        entity->setRenderQueueGroup(60);
        entity->setVisibilityFlags(1);
        entity->setVisible(true);
        Ogre::Pass* pass = FirstPass(MaterialNamed(materialName));
        if (pass && pass->getTextureUnitState("Environment"))
            continue;
        if (!CloneMaterial("SimpleGlass", materialName, ""))
            continue;
        if (Ogre::Pass* glass = FirstPass(MaterialNamed(materialName)))
        {
            glass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
            if (Ogre::TextureUnitState* unit = glass->getTextureUnitState("Environment"))
                unit->setTexture(m_glassEnvironment);
        }
        const std::string prefix = "Glass." + materialName + ".";
        AddParameterLink(prefix + "EnvironmentFactor", prefix + "FresnelPow", prefix + "MinReflect",
                         prefix + "ReflectFactor", [materialName](float factor, float power, float minimum, float reflect) {
                             const auto parameters = FirstPassFragmentParameters(MaterialNamed(materialName));
                             SetNamedConstantIfExists(parameters, "EnvironmentFactor", factor);
                             SetNamedConstantIfExists(parameters, "FresnelParams", Ogre::Vector3(power, minimum, reflect));
                         });
        AddParameterLink(prefix + "Color.r", prefix + "Color.g", prefix + "Color.b", prefix + "Color.a",
                         [materialName](float r, float g, float b, float a) {
                             SetNamedConstantIfExists(FirstPassFragmentParameters(MaterialNamed(materialName)),
                                                      "DiffuseColor", Ogre::Vector4(r, g, b, a));
                         });
    }
}

void TownBase::InitClockHands()
{
    const auto collect = [this](const std::string& pattern, std::vector<Ogre::SceneNode*>& hands) {
        for (Ogre::Entity* entity : FindEntities(pattern, sceneManager))
        {
            if (Ogre::SceneNode* node = OwningNode(entity))
            {
                node->setInitialState();
                hands.push_back(node);
            }
        }
    };
    collect("Clock_Arrow_hour.*", m_hourHands);
    collect("Clock_Arrow_min.*", m_minuteHands);
}

void TownBase::InitRotationObjects()
{
    for (Ogre::SceneNode* node : FindSceneNodes(".*rotor.*", nullptr, sceneManager))
    {
        const std::size_t index = m_rotationObjects.size();
        m_rotationObjects.push_back({node});
        const std::string prefix = "RotationObjects." + node->getName() + ".";
        // A rotor that is not tuned keeps turning at 20 degrees a second.
        GetParameter(prefix + "speed", m_rotationObjects.back().speed / kDegree);
        AddParameterLink(prefix + "speed", prefix + "speedChangeFreq", prefix + "speedMaxDelta",
                         [this, index](float speed, float frequency, float maxDelta) {
                             RotationObject& rotor = m_rotationObjects[index];
                             rotor.speed = speed * kDegree;
                             rotor.speedChangeFrequency = frequency * kDegree;
                             rotor.maxSpeedChange = maxDelta * kDegree;
                         });
    }
}
}
