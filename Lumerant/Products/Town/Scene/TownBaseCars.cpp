// The town's vehicles: the template kinds, parking groups and parked counts
// handed to the traffic, the car clones' materials and the warm-up.
#include "Town/Scene/TownBase.h"

#include "Town/Scene/FirstPass.h"
#include "Town/Traffic/CarPath.h"

#include <Common/Effects/MaterialConstants.h>

#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cmath>

namespace Town3D
{
namespace
{
Ogre::Pass* TownBaseCarsFirstPass(const std::string& materialName)
{
    return Town3D::FirstPass(MaterialNamed(materialName));
}

// Replaces the material by a copy of the template unless it is the template.
void CopyTemplate(const std::string& templateName, const std::string& materialName)
{
    if (materialName != templateName)
        CloneMaterial(templateName, materialName, "");
}

void HideParentOf(Ogre::SceneNode* node)
{
    Ogre::SceneNode* parent = node->getParentSceneNode();
    if (parent && parent->getParentSceneNode())
        parent->setVisible(false, true);
}

// A tuned count as the traffic takes it: truncated as a signed number.
uint64_t Count(float value)
{
    return static_cast<uint64_t>(static_cast<int64_t>(value));
}

constexpr int kWarmUpSteps = 300;
}

void TownBase::InitCars()
{
    m_carSystem.SetCamera(nullptr, false);
    CarKind general;
    CarKind police;
    CarKind bus;
    CarKind firetruck;

    std::vector<std::string> templateNames;
    for (Ogre::SceneNode* node : FindSceneNodes("(Pickup|Sedan|Police|Bus)_[0-9]+(_[0-9]+)?", nullptr, sceneManager))
    {
        const std::string& name = node->getName();
        CarKind& kind = name.rfind("Bus", 0) == 0      ? bus
                        : name.rfind("Police", 0) == 0 ? police
                        : name == "Pickup_03_02"       ? firetruck
                                                       : general;
        kind.templates.Add(name);
        templateNames.push_back(name);
        HideParentOf(node);
    }
    bus.name = "Bus";
    police.name = "Police";
    firetruck.name = "Firetruck";
    bus.carCount = police.carCount = firetruck.carCount = 1;
    general.name = "General";
    general.carCount =
        static_cast<uint64_t>(std::trunc(std::clamp(GetParameter("CarSystem.numCars", 30.0f), 0.0f, 100.0f)));

    std::vector<std::string> generalKeys;
    for (unsigned long n = 1;; ++n)
    {
        const std::string key = FormatString("%02lu", n);
        std::vector<Ogre::SceneNode*> nodes =
            FindSceneNodes("Car_static_position_" + key + "_[0-9]+", nullptr, sceneManager);
        if (nodes.empty())
            break;
        general.parkedGroups[key].nodes = std::move(nodes);
        generalKeys.push_back(key);
    }
    for (CarKind* kind : {&bus, &firetruck, &police})
        kind->parkedGroups["01"].nodes =
            FindSceneNodes(kind->name + "_static_position_[0-9]+", nullptr, sceneManager);

    for (CarKind* kind : {&general, &bus, &police, &firetruck})
        m_carSystem.m_kinds.push_back(*kind);

    const auto linkRange = [this](const std::string& prefix, const std::string& kindName, const std::string& key) {
        AddParameterLink(prefix + ".MinVisible", prefix + ".MaxVisible",
                         [this, kindName, key](float minimum, float maximum) {
                             m_carSystem.SetParkedRange(kindName, key, Count(minimum), Count(maximum));
                         });
    };
    for (const char* kindName : {"Bus", "Firetruck", "Police"})
        linkRange(std::string("CarSystem.") + kindName, kindName, "*");
    for (const std::string& key : generalKeys)
        linkRange("CarSystem.General_" + key, "General", key);

    m_carSystem.Init(sceneManager);
    if (m_mainUnitController && m_carSystem.m_sceneManager)
    {
        m_carSystem.CreateCrosswalks(sceneManager, m_mainUnitController.get());
        m_carSystem.CreateTrafficLight(sceneManager);
        for (const std::shared_ptr<CarPath>& path : m_carSystem.m_paths)
            path->FindCrossings(m_carSystem.m_crosswalks);
    }
    m_carSystem.AddToTuning(&tuning, "CarSystem");
    for (const std::string& name : templateNames)
        HideParentOf(sceneManager->getSceneNode(name));
    m_haloAngleController.AddGroup("CarLights", sceneManager, "bb2_.*_CarClone(Static)?_[0-9]+");
    GetParameter("Car.Shadows.DepthBias", -0.0008f);
    for (Ogre::Entity* entity : FindEntities(".*_CarClone(Static)?_[0-9]+", sceneManager))
        InitCarObject(entity);
    for (const char* road : {"Road_01", "Road_crosswalk_01"})
    {
        if (sceneManager->hasEntity(road))
            sceneManager->getEntity(road)->setRenderQueueGroup(45);
    }
    for (int step = 0; step < kWarmUpSteps; ++step)
    {
        m_carSystem.Update(0.1f, 0.05f, true);
        sceneManager->getRootSceneNode()->_update(true, false);
    }
}

void TownBase::InitCarObject(Ogre::Entity* entity)
{
    const std::string& name = entity->getName();
    const std::string materialName = entity->getSubEntity(0)->getMaterialName();
    if (name.find("bb2_") != std::string::npos)
        return;
    if (name.find("shadow") != std::string::npos)
    {
        CopyTemplate("BlobShadow", materialName);
        if (Ogre::Pass* pass = TownBaseCarsFirstPass(materialName))
        {
            pass->setDepthCheckEnabled(false);
            pass->setDepthWriteEnabled(false);
            pass->setSceneBlending(Ogre::SBF_DEST_COLOUR, Ogre::SBF_ZERO);
        }
        AddParameterLink("Car.Shadows.r", "Car.Shadows.g", "Car.Shadows.b", [materialName](float r, float g, float b) {
            SetNamedConstantIfExists(FirstPassFragmentParameters(MaterialNamed(materialName)), "shadowColor",
                                     Ogre::Vector4(r, g, b, 1.0f));
        });
        AddParameterLink("Car.Shadows.DepthBias", [materialName](float bias) {
            if (Ogre::Pass* pass = TownBaseCarsFirstPass(materialName))
                pass->setDepthBias(bias, 0.0f);
        });
        entity->setRenderQueueGroup(46);
        return;
    }
    if (name.find("glass") != std::string::npos)
    {
        if (materialName == "SpecularGlass")
            return;
        CloneMaterial("SpecularGlass", materialName, "");
        if (Ogre::Pass* pass = TownBaseCarsFirstPass(materialName))
        {
            pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
            if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Environment"))
                unit->setTexture(m_glassEnvironment);
        }
        const auto parameters = [materialName] { return FirstPassFragmentParameters(MaterialNamed(materialName)); };
        AddParameterLink("Car.Glass.EnvironmentFactor", "Car.Glass.FresnelPow", "Car.Glass.MinReflect",
                         "Car.Glass.ReflectFactor", [parameters](float factor, float power, float minimum, float reflect) {
                             SetNamedConstantIfExists(parameters(), "EnvironmentFactor", factor);
                             SetNamedConstantIfExists(parameters(), "FresnelParams", Ogre::Vector3(power, minimum, reflect));
                         });
        AddParameterLink("Car.Glass.SpecularFactor", "Car.Glass.SpecularPower", [parameters](float factor, float power) {
            SetNamedConstantIfExists(parameters(), "SpecularParams", Ogre::Vector2(power, factor));
        });
        AddParameterLink("Car.Glass.Color.r", "Car.Glass.Color.g", "Car.Glass.Color.b", "Car.Glass.Color.a",
                         [parameters](float r, float g, float b, float a) {
                             SetNamedConstantIfExists(parameters(), "DiffuseColor", Ogre::Vector4(r, g, b, a));
                         });
        return;
    }
    if (name.find("light") != std::string::npos)
        return;
    if (name.find("beam") != std::string::npos)
    {
        CopyTemplate("CarBeam", materialName);
        if (Ogre::Pass* pass = TownBaseCarsFirstPass(materialName))
        {
            pass->setDepthCheckEnabled(false);
            pass->setDepthWriteEnabled(false);
            pass->setSceneBlending(Ogre::SBF_DEST_COLOUR, Ogre::SBF_SOURCE_COLOUR);
        }
        entity->setRenderQueueGroup(46);
        return;
    }
    for (unsigned i = 0; i < entity->getNumSubEntities(); ++i)
    {
        const std::string bodyMaterial = entity->getSubEntity(i)->getMaterialName();
        if (!CloneMaterial("CarBody", bodyMaterial, ""))
            continue;
        const Ogre::MaterialPtr material = MaterialNamed(bodyMaterial);
        AddParameterLink("Car.Body.SpecularFactor", "Car.Body.SpecularPower", [material](float factor, float power) {
            SetNamedConstantIfExists(FirstPassFragmentParameters(material), "SpecParams", Ogre::Vector2(factor, power));
        });
    }
}
}
