// The dragonfly: its models found in the pond file, their materials, its
// tuning links and the noise of its body and wings.
#include "Lotavane/Lotavane/Lotavane.h"

#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>

#include <OgreBASSSound.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <cmath>
#include <regex>

namespace Lotavane3D
{
namespace
{
constexpr float kLotavaneDragonfliesDegree = 0.017453292f;
constexpr Ogre::uint8 kDragonflyQueue = 70;
const char* const kWingNames[] = {"_lwing01", "_lwing02", "_rwing01", "_rwing02"};

// Signed noise on the axes whose amplitude is more than nothing.
void ConfigureNoise(CNoiseCoord& noise, float frequency, const Ogre::Vector3& strength, const Ogre::Vector3& phase)
{
    noise.m_Frequency = Ogre::Vector3(frequency);
    noise.m_Strength = strength;
    noise.m_StartPhase = phase;
    noise.m_Signed = true;
    noise.m_Range = false;
    noise.m_EnabledX = std::fabs(strength.x) > 1e-6f;
    noise.m_EnabledY = std::fabs(strength.y) > 1e-6f;
    noise.m_EnabledZ = std::fabs(strength.z) > 1e-6f;
}

// "Dragonfly_07" has the body "Dragonfly07".
std::string BodyName(const std::string& rootName)
{
    std::string body = rootName;
    body.erase(body.find('_'), 1);
    return body;
}
}

void CLotavane::InitDragonflies()
{
    if (m_isLite)
        return;
    const std::regex modelName("Dragonfly_\\d+", std::regex::ECMAScript);
    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    for (Ogre::Node* child : root->getChildren())
    {
        if (!std::regex_match(child->getName(), modelName))
            continue;
        const std::string body = BodyName(child->getName());
        TDragonflyModel model;
        model.root = static_cast<Ogre::SceneNode*>(child);
        model.parts.push_back(model.root);
        for (const char* wing : kWingNames)
            model.parts.push_back(sceneManager->getSceneNode(body + wing));
        model.root->setVisible(false, true);
        m_dragonfly.models.push_back(model);
        InitDragonflyMaterial(sceneManager->getSceneNode(body));
        for (size_t i = 1; i < model.parts.size(); ++i)
            InitDragonflyMaterial(model.parts[i]);
    }
    m_dragonfly.pointSelector = &m_flyForward;
    SetDragonflyParameters();
    InitDragonflyNoise();
    UpdateDragonflyNoise();
}

void CLotavane::InitDragonflyMaterial(Ogre::SceneNode* node)
{
    if (node->numAttachedObjects() == 0)
        return;
    auto* entity = dynamic_cast<Ogre::Entity*>(node->getAttachedObject(0));
    if (!entity || entity->getNumSubEntities() == 0)
        return;
    const std::string prefix =
        std::string("Bump.Dragonfly_") + (node->getName().find("wing") != std::string::npos ? "wings." : "body.");
    entity->setRenderQueueGroup(kDragonflyQueue);
    Ogre::SubEntity* sub = entity->getSubEntity(0);
    const std::string name = sub->getMaterialName();
    // A material made here before keeps its copy: the set-up may run again.
    if (name.find("_shader") == std::string::npos)
    {
        const std::string shaded = name + "_shader";
        CloneMaterialDefaultGroup("Dragonfly", shaded);
        Ogre::MaterialPtr clone = Ogre::MaterialManager::getSingleton().getByName(shaded);
        if (clone)
        {
            CopyMaterialProperties(sub->getMaterial(), clone);
            clone->getTechnique(0)->getPass(0)->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
            sub->setMaterial(clone);
        }
    }
    const Ogre::MaterialPtr& material = sub->getMaterial();
    Ogre::Pass* pass = material && material->getNumTechniques() && material->getTechnique(0)->getNumPasses()
                           ? material->getTechnique(0)->getPass(0)
                           : nullptr;
    if (!pass || !pass->hasFragmentProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr fragment = pass->getFragmentProgramParameters();
    const auto colour = [this](const std::string& key) {
        return Ogre::ColourValue(Parameter(key + "r"), Parameter(key + "g"), Parameter(key + "b"), 1.0f);
    };
    SetNamedConstantIfExists(fragment, "diffuseColor", colour(prefix + "DiffuseColor."));
    SetNamedConstantIfExists(fragment, "specularColor", colour(prefix + "SpecularColor."));
    SetNamedConstantIfExists(fragment, "ambientColor", colour("Ambient."));
    SetNamedConstantIfExists(fragment, "levels",
                             Ogre::Vector4(Parameter(prefix + "SpecularLevel"), Parameter(prefix + "DiffuseLevel"), 0, 0));
    SetNamedConstantIfExists(fragment, "specularPower", Parameter(prefix + "SpecularPower"));
}

void CLotavane::UpdateDragonflyMaterials()
{
    for (const TDragonflyModel& model : m_dragonfly.models)
    {
        InitDragonflyMaterial(sceneManager->getSceneNode(BodyName(model.root->getName())));
        for (size_t i = 1; i < model.parts.size(); ++i)
            InitDragonflyMaterial(model.parts[i]);
    }
}

void CLotavane::SetDragonflyParameters()
{
    m_flyForward.maxAngle = Parameter("DragonflyRotationMaxAngle") * kLotavaneDragonfliesDegree;
    CDragonfly* dragonfly = &m_dragonfly;
    AddParameterLink("DragonflyTimeToDisappear", [dragonfly](float seconds) { dragonfly->timeToDisappear = seconds; });
    AddParameterLink("DragonflySegmentLengthFrom", "DragonflySegmentLengthTo", [dragonfly](float from, float to) {
        dragonfly->segmentLengthFrom = from;
        dragonfly->segmentLengthTo = to;
    });
    AddParameterLink("DragonflyMoveSpeedFrom", "DragonflyMoveSpeedTo", [dragonfly](float from, float to) {
        dragonfly->moveSpeedFrom = from;
        dragonfly->moveSpeedTo = to;
    });
    AddParameterLink("DragonflyStayTimeFrom", "DragonflyStayTimeTo", [dragonfly](float from, float to) {
        dragonfly->stayTimeFrom = from;
        dragonfly->stayTimeTo = to;
    });
    // A new appear time sends the dragonfly away at once.
    AddParameterLink("DragonflyAppearTimeFrom", "DragonflyAppearTimeTo", [dragonfly](float from, float to) {
        dragonfly->appearTimeFrom = from;
        dragonfly->appearTimeTo = to;
        dragonfly->Disappear();
    });
    AddParameterLink("DragonflyRotationSpeed", [dragonfly](float degrees) { dragonfly->turnSpeed = degrees * kLotavaneDragonfliesDegree; });
}

void CLotavane::InitDragonflyNoise()
{
    const auto vector = [this](const std::string& prefix) {
        return Ogre::Vector3(Parameter(prefix + "X"), Parameter(prefix + "Y"), Parameter(prefix + "Z"));
    };
    ConfigureNoise(m_dragonflyNoise, Parameter("DragonflyNoiseFreq"), vector("DragonflyNoiseStrength"),
                   vector("DragonflyNoiseSeed"));
    if (m_wingNoise.empty())
        for (size_t i = 0; i < std::size(kWingNames); ++i)
            m_wingNoise.push_back(std::make_unique<CNoiseRotation>());
    for (size_t i = 0; i < m_wingNoise.size(); ++i)
        ConfigureNoise(*m_wingNoise[i], Parameter("DragonflyWingsNoiseFreq"), vector("DragonflyWingsNoiseStrength"),
                       vector(std::string("Dragonfly") + kWingNames[i] + "_Seed"));
}

void CLotavane::UpdateDragonflyNoise()
{
    if (m_dragonfly.CurrentModelIndex() >= m_dragonfly.models.size())
        return;
    const TDragonflyModel& model = m_dragonfly.models[m_dragonfly.CurrentModelIndex()];
    if (model.root)
    {
        // The flight's place plus the loader's start plus the noise. The
        // place comes from the flight, not from the node: while it hovers or
        // turns nothing else moves the node, which still holds last frame's
        // noise.
        m_dragonflyNoise.Modify(model.root);
        model.root->translate(model.position, Ogre::Node::TS_PARENT);
    }
    for (size_t i = 1; i < model.parts.size() && i <= m_wingNoise.size(); ++i)
    {
        model.parts[i]->setOrientation(Ogre::Quaternion::IDENTITY);
        m_wingNoise[i - 1]->Modify(model.parts[i]);
    }
}

void CLotavane::UpdateDragonflyBox()
{
    const CWaterHeightField::TCameraGrid* grid = m_water.CurrentGrid();
    Ogre::Vector3 minimum(0.0f, 0.0f, kDragonflyHeight), maximum(0.0f, 0.0f, kDragonflyHeight);
    if (grid && !grid->points.empty())
    {
        const int left = m_water.LeftMargin(), top = m_water.TopMargin();
        const Ogre::Vector3& first = grid->points[m_water.NodeIndex(left, top)];
        const Ogre::Vector3& last =
            grid->points[m_water.NodeIndex(left + m_water.VisibleColumns() - 1, top + m_water.VisibleRows() - 1)];
        minimum = Ogre::Vector3(first.x, first.y, kDragonflyHeight);
        maximum = Ogre::Vector3(last.x, last.y, kDragonflyHeight);
    }
    m_dragonfly.boxMinimum = minimum;
    m_dragonfly.boxMaximum = maximum;
}

void CLotavane::SetDragonfliesEnabled(bool on)
{
    m_dragonfliesOn = on;
    m_dragonfly.enabled = on;
    if (m_dragonfly.IsActive())
        if (Ogre::SceneNode* root = m_dragonfly.CurrentRoot())
            root->setVisible(on, true);
    if (!on)
    {
        // The buzz pauses; the sound switch itself stays as the user set it.
        const bool soundOn = m_dragonflySoundOn;
        m_dragonflySoundOn = false;
        UpdateDragonflySounds();
        m_dragonflySoundOn = soundOn;
    }
    else if (m_dragonflySoundOn)
    {
        UpdateDragonflySounds();
    }
}
}
