#include "Finnavar/Fish/BoidFish.h"

#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreSubEntity.h>

#include <algorithm>

namespace Finnavar3D
{
namespace
{
constexpr float kDegrees = 0.017453292f;
constexpr int kInitialPathPoints = 7;
constexpr int kFewestPathPoints = 3;
}

void BoidFish::InitPath()
{
    m_Path.trailLength = m_Entity->getBoundingRadius();
    m_Path.boneCount = 1;
    m_Path.Reset(kInitialPathPoints);
}

void BoidFish::Update(float dt)
{
    Boid::Update(dt);
    m_Path.Record(position);
    m_Path.Update(dt);
    const float bend = m_Path.GetBend();
    m_BendVector = Ogre::Vector4(-bend, m_Path.trailLength, 0.0f, 0.0f);
    const float calm = 1.0f - std::min(bend / m_WaveMaxBend, 1.0f);
    m_ScaledWave = Ogre::Vector4(m_Wave.x, m_Wave.y * calm, m_Wave.z, m_Wave.w * calm);
    if (!hidden)
    {
        Ogre::SubEntity* body = m_Entity->getSubEntity(0);
        body->setCustomParameter(0, m_BendVector);
        body->setCustomParameter(1, m_ScaledWave);
    }
}

void BoidFish::LoadParameters(TuningControl* tuning, const std::string& prefix)
{
    const auto read = [&](const char* key, float defaultValue) {
        return tuning->GetParameter(prefix + key, defaultValue).Value;
    };
    m_Wave = Ogre::Vector4(read(".Animation.WaveSpeed", -20.0f), read(".Animation.Amplitude", 0.03f),
                           read(".Animation.PosFactor", 0.27f), read(".Animation.AmplitudePosFactor", 0.01f));
    m_WaveMaxBend = read(".Animation.WaveMaxBend", 10.0f) * kDegrees;
    m_Path.Reset(std::max(kFewestPathPoints, static_cast<int>(read(".Bend.MaxPathPoints", 7.0f))));
    m_Path.maxAngle = read(".Bend.MaxAngle", 30.0f) * kDegrees;
    // Declared for the tuning view; the bend keeps its creation limits.
    read(".Bend.AngleAcceleration", 15.0f);
    read(".Bend.MaxAngleSpeed", 5.0f);
}
}
