#include "Villages/Base/VillageBats.h"

#include <Boid.h>
#include <CGlobalTimer.h>
#include <DebugLines.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace
{
const char* const kTemplate = "Bird01";

// One draw of the shared generator in [0, 1), 24 bits.
float Draw()
{
    return RandomFloat(0.0f, 1.0f);
}
}

VillageBats::VillageBats(Ogre::SceneManager* sceneManager, const CTuningControlListener& tuning)
    : BoidArea(sceneManager)
    , m_Tuning(tuning)
{
}

float VillageBats::Value(const std::string& name) const
{
    return m_Tuning.GetParameter("Boids." + name, 0.0f);
}

void VillageBats::ReadArea()
{
    const float z = Value("AreaPosition.z");
    const float y = Value("AreaPosition.y");
    const float x = Value("AreaPosition.x");
    m_AreaCenter = Ogre::Vector3(x, y, z);
    const float depth = Value("AreaDimension.z");
    const float height = Value("AreaDimension.y");
    const float width = Value("AreaDimension.x");
    m_AreaDimensions = Ogre::Vector3(width, height, depth);
}

void VillageBats::CreateBats(int variant)
{
    ReadArea();
    const int count = static_cast<int>(Value(FormatString("NumBoids_%i", variant)));
    const float low = std::max(Value("WingWaveSpeed.Min"), 0.0f);
    const float maximum = Value("WingWaveSpeed.Max");
    const float high = maximum >= low ? maximum : low + 0.01f;
    if (!m_SceneManager->hasEntity(kTemplate))
        return;
    Ogre::Entity* bird = m_SceneManager->getEntity(kTemplate);
    for (int i = 0; i < count; ++i)
    {
        const std::string name = FormatString("Bat%02i", i + 2);
        Ogre::Entity* bat = m_SceneManager->hasEntity(name) ? m_SceneManager->getEntity(name) : bird->clone(name);
        if (!m_SceneManager->hasSceneNode(name))
        {
            Ogre::SceneNode* node = m_SceneManager->getRootSceneNode()->createChildSceneNode(name);
            node->attachObject(bat);
            node->setVisible(true, true);
        }
        const std::shared_ptr<Boid> boid = AddBoid("Boid", name, name);
        if (!boid)
            continue;
        boid->StartRandomAnimation();
        boid->m_AnimationSpeed = low + Draw() * (high - low);
        const float u2 = Draw();
        const float u3 = Draw();
        boid->m_Direction = Ogre::Vector3(2.0f * u3 - 1.0f, 2.0f * u2 - 1.0f, 0.1f).normalisedCopy();
    }
}

void VillageBats::ApplySettings()
{
    m_SmoothedUpdate = Value("SetUsageSmoothedUpdate") > 0.0f;
    m_MaxUpdateDelta = Value("MaxUpdateDelta");
    m_StepCheckPending = true;
    m_MaxUpdates = std::max(static_cast<int32_t>(Value("MaxUpdates")), 1);
    for (const auto& [name, field] : SetToAllFields())
    {
        const float value = Value(name);
        for (const std::shared_ptr<Boid>& boid : m_Boids)
            (*boid).*field = value;
    }
    ReadArea();
    const Ogre::Vector3 scale(Value("Noise.Scale.x"), Value("Noise.Scale.y"), Value("Noise.Scale.z"));
    const Ogre::Vector3 frequency(Value("Noise.Frequency.x"), Value("Noise.Frequency.y"), Value("Noise.Frequency.z"));
    for (const std::shared_ptr<Boid>& boid : m_Boids)
    {
        boid->m_WobbleAmplitude = scale;
        boid->m_WobbleFrequency = frequency;
        boid->m_Wobble = true;
    }
}

void VillageBats::Step()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    const float dt = (clock ? clock->delta : 0.0f) * GetSpeedFactor();
    const float radius = Value("SetToAll.CollisionCheckRadius");
    for (const std::shared_ptr<Boid>& boid : m_Boids)
        boid->m_SeparationRadius = radius;
    Update(dt);
    DrawDebugShapes(DebugLines::Shared(), Value("RenderAreaBoundingBox") > 0.0f, Value("DrawObstacles") > 0.0f);
}
