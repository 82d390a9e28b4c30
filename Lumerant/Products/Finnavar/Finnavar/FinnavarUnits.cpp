#include "Finnavar/Finnavar/Finnavar.h"

#include "Finnavar/Units/DrawShuffle.h"
#include "Finnavar/Units/FrameSteps.h"
#include "Finnavar/Units/Shark.h"

#include "Marivelle/Camera/StaticControlledCamera.h"

#include <SphereObstacle.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <deque>
#include <random>

namespace Finnavar3D
{
namespace
{
const char* const kClones = "Marivelles.Parameters.CloneParameters.";
constexpr int kPrototypeCount = 3;
// The open-sea generator's default seed: the same parameters give the same population.
constexpr unsigned kPopulationSeed = 5489u;

Ogre::Camera* ControlledCamera()
{
    Marivelle3D::StaticControlledCamera* controlled = Marivelle3D::GetControlledCamera();
    return controlled ? controlled->GetCamera() : nullptr;
}
}

void CFinnavar::InitUnits()
{
    m_Units.SetTuningControl(&tuning);
    m_Units.LoadParameters(0);
    // The caustics of the light shafts are projected onto the sharks from above.
    if (sceneManager->hasCamera("Camera_caustic_projection01"))
        sceneManager->getCamera("Camera_caustic_projection01")->setProjectionType(Ogre::PT_ORTHOGRAPHIC);
    ReadCausticProjection();
    InitUnitClones();
    RegisterUnitNodes(m_SceneSets["Finnavar"]);
    InitCameraCylinder();
    InitUnitObstacles();
    m_Units.LoadParameters(0);
    PrecalculateUnits();
    m_CameraControl.SelectRandomTarget(&m_Units);
    m_CameraControl.Update(0.001f);
}

void CFinnavar::UpdateUnits(const Ogre::FrameEvent& event)
{
    SplitFrameIntoSteps(event.timeSinceLastFrame, [this](float step, float total, bool last) {
        m_Units.Update(step, total, last ? ControlledCamera() : nullptr);
    });
}

void CFinnavar::InitUnitClones()
{
    const float initialHeight = GetParameter(std::string(kClones) + "InitialHeight", -150.0f);
    const float levelHeight = GetParameter(std::string(kClones) + "LevelHeight", 50.0f);
    const int levels = std::max(0, TruncateToInt(GetParameter(std::string(kClones) + "NumLevels", 3.0f)));
    std::vector<int> levelOfUnit;
    for (int level = 1; level <= levels; ++level)
    {
        const int count =
            std::max(0, TruncateToInt(GetParameter(FormatString("%sLevel%02i.NumMarivelle", kClones, level), 1.0f)));
        levelOfUnit.insert(levelOfUnit.end(), static_cast<size_t>(count), level - 1);
    }

    std::mt19937 generator(kPopulationSeed);
    std::vector<int> order = {0, 1, 2};
    DrawShuffle(order, generator);
    int perPrototype[kPrototypeCount] = {0, 0, 0};
    for (size_t unit = 0; unit < levelOfUnit.size(); ++unit)
        ++perPrototype[order[unit % kPrototypeCount]];
    for (int k = 0; k < kPrototypeCount; ++k)
    {
        if (perPrototype[k] > 0)
            m_Units.AddUnitPrototypes(sceneManager, perPrototype[k] - 1, FormatString("Shark%02i", k + 1));
    }
    m_Units.AddUnitMaterial("Shark 01", bumpEnabled);
    m_Units.CreateUnits(&tuning, sceneManager, 1);

    m_Units.SetLevelHeight(levelHeight);
    m_Units.SetInitialHeight(initialHeight);
    m_Units.SetLevelCount(levels);
    DrawShuffle(levelOfUnit, generator);
    const auto& units = m_Units.GetUnits();
    for (size_t j = 0; j < units.size() && j < levelOfUnit.size(); ++j)
        static_cast<Shark*>(units[j].get())->SetLevel(levelOfUnit[j]);
}

void CFinnavar::RegisterUnitNodes(SceneSet& set)
{
    std::deque<Ogre::Node*> work(m_Units.GetClonedNodes().begin(), m_Units.GetClonedNodes().end());
    for (size_t i = 0; i < work.size(); ++i)
    {
        for (Ogre::Node* child : work[i]->getChildren())
            work.push_back(child);
    }
    for (Ogre::Node* node : work)
        set.nodeNames.push_back(node->getName());
}

void CFinnavar::InitUnitObstacles()
{
    for (int n = 1;; ++n)
    {
        const std::string name = FormatString("CylinderObstacle%02i", n);
        if (!sceneManager->hasSceneNode(name))
            break;
        m_Units.AddCylinderObstacle(sceneManager, name);
        sceneManager->getSceneNode(name)->setVisible(false, true);
    }
    for (int n = 1;; ++n)
    {
        const std::string name = FormatString("SphereObstacle%02i", n);
        if (!sceneManager->hasSceneNode(name))
            break;
        Ogre::SceneNode* node = sceneManager->getSceneNode(name);
        if (std::shared_ptr<SphereObstacle> obstacle = SphereObstacle::Create(node))
            m_Units.AddObstacle(obstacle);
        node->setVisible(false, true);
    }
}

void CFinnavar::PrecalculateUnits()
{
    const int steps = TruncateToInt(GetParameter("Marivelles.Precalculate.NumSteps", 100.0f));
    const float step = GetParameter("Marivelles.Precalculate.StepSize", 0.03f);
    for (int i = 0; i < steps; ++i)
        m_Units.Update(step, 0.0f, nullptr);
}
}
