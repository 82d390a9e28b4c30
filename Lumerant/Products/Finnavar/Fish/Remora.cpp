#include "Finnavar/Fish/Remora.h"

#include "Finnavar/Units/Shark.h"

#include <PerlinNoise.h>
#include <TuningControl.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace Finnavar3D
{
Remora::Remora(Ogre::SceneNode* node, Ogre::Entity* entity, const std::string& objectName)
    : m_Node(node)
    , m_Entity(entity)
    , m_ObjectName(objectName)
    , m_NoiseTimeOffset(Ogre::Math::UnitRandom() * 100.0f)
{
    m_Bend.MaxSpeed = 1.0f;
    m_Bend.Acceleration = 1.0f;
    m_Bend.Deceleration = 1.0f;
    m_BodyWave.phase = Ogre::Math::UnitRandom() * 10.0f;
}

void Remora::Attach(Shark* shark, int pointIndex, float size)
{
    m_Shark = shark;
    m_PointIndex = pointIndex;
    m_Entity->setVisible(true);
    m_AttachOrientation = shark->GetRemoraPoints()[static_cast<size_t>(pointIndex)]->getOrientation();
    m_Node->setScale(Ogre::Vector3(size));
}

void Remora::Detach()
{
    m_Entity->setVisible(false);
    m_Shark = nullptr;
    m_PointIndex = -1;
}

void Remora::LoadParameters(TuningControl* tuning)
{
    const std::string prefix = "SharkFish." + m_ObjectName;
    const auto read = [&](const char* key, float defaultValue) {
        return tuning->GetParameter(prefix + key, defaultValue).Value;
    };
    m_WaveSpeedFactor = read(".SharkSpeedFactor", 10.0f);
    m_WaveSpeedLimit = read(".SharkSpeedFactorMax", 5.0f);
    m_BodyWave.waveSpeed = read(".Animation.WaveSpeed", 5.0f);
    m_BodyWave.amplitude = read(".Animation.Amplitude", 0.1f);
    m_BodyWave.posFactor = read(".Animation.PosFactor", 0.1f);
    m_BodyWave.amplitudePosFactor = read(".Animation.AmplitudePosFactor", 0.05f);
}

void Remora::Update(float dt)
{
    if (!m_Shark)
        return;
    m_Bend.Update(dt);
    const float relative = m_Shark->m_SpeedPhases.Ratio(m_Shark->GetSpeed());
    const float factor =
        std::max(std::min(m_WaveSpeedLimit, relative * m_WaveSpeedFactor), m_Shark->GetAnimationSpeedFactor());
    m_Time += factor * dt;

    const Shark::RemoraPointBone& point = m_Shark->GetRemoraPointBones()[static_cast<size_t>(m_PointIndex)];
    const Ogre::Quaternion along = m_Shark->GetRotationNode()->_getDerivedOrientation() *
                                   point.bone->_getDerivedOrientation() * point.bone->getOrientation().Inverse();
    m_Node->setOrientation(along * m_AttachOrientation);
    const double noise = PerlinNoise(0.0, 0.0, (m_NoiseTimeOffset + m_Time) * noiseFrequency);
    const Ogre::Vector3 wobble = static_cast<float>(noise) * noiseStrength;
    // From the point's bone, not the shark's origin: the offset was taken
    // from the bone's node, so measured from the origin the remora would sit
    // inside the body, as far from its point as the bone from the origin.
    m_Node->setPosition(m_Shark->BoneInWorld(point.bone) + along * (point.offset * m_Shark->GetScale() + wobble));

    Ogre::Quaternion turn = point.bone->getOrientation().Inverse() * point.previous->getOrientation();
    turn.normalise();
    float angle = 2.0f * std::acos(std::clamp(turn.w, -1.0f, 1.0f));
    if (turn.z > 0.0f)
        angle = -angle;
    const size_t bones = m_BodyWave.GetBones().size();
    m_Bend.SetTarget(bones > 0 ? 2.0f * angle / static_cast<float>(bones) : 0.0f);
    m_BodyWave.Update(dt, factor);
    m_BodyWave.Apply(m_Bend.Value);
}
}
