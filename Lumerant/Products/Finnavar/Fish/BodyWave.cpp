#include "Finnavar/Fish/BodyWave.h"

#include <util.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreSkeletonInstance.h>

#include <algorithm>
#include <cmath>

namespace Finnavar3D
{
namespace
{
constexpr float kPi = 3.14159265f;
}

void BodyWave::InitBones(Ogre::Entity* entity, const std::string& prefix)
{
    m_Bones.clear();
    Ogre::SkeletonInstance* skeleton = entity->getSkeleton();
    if (!skeleton)
        return;
    float distance = 0.0f;
    for (int number = 1;; ++number)
    {
        const std::string name = prefix + FormatString("%02i", number);
        if (!skeleton->hasBone(name))
            break;
        Ogre::Bone* bone = skeleton->getBone(name);
        if (!m_Bones.empty())
        {
            distance += bone->getPosition().length();
            m_Bones.back().distance = distance;
        }
        m_Bones.push_back({bone});
    }
    const size_t count = m_Bones.size();
    if (count > 2)
    {
        const float before = m_Bones[count - 2].distance;
        m_Bones.back().distance = before + before / static_cast<float>(count) - 1.0f;
    }
}

void BodyWave::Update(float dt, float factor)
{
    phase += dt * waveSpeed * factor;
    for (BoneRecord& record : m_Bones)
    {
        record.phase = record.distance * posFactor + phase;
        record.offset = std::sin(record.phase) * (record.distance * amplitudePosFactor + amplitude) * factor;
    }
    float c = 1.0f;
    float d = 0.0f;
    for (size_t i = 1; i < m_Bones.size(); ++i)
    {
        Ogre::Vector2 slope(m_Bones[i].phase - m_Bones[i - 1].phase, m_Bones[i].offset - m_Bones[i - 1].offset);
        slope.normalise();
        const float e = slope.x;
        const float f = slope.y;
        const float length = std::max(std::sqrt((c * c + d * d) * (e * e + f * f)), 1e-6f);
        float alpha = std::acos(std::clamp((c * e + d * f) / length, -1.0f, 1.0f));
        const float beta = std::acos(std::clamp((-c * f + d * e) / length, -1.0f, 1.0f));
        if (beta > kPi / 2.0f)
            alpha = -alpha;
        m_Bones[i - 1].angle = alpha;
        if (i + 1 == m_Bones.size())
            m_Bones[i].angle = alpha;
        c = e;
        d = f;
    }
}

void BodyWave::Apply(float bend)
{
    const Ogre::Quaternion bent(Ogre::Radian(bend), Ogre::Vector3::UNIT_Z);
    for (const BoneRecord& record : m_Bones)
        record.bone->setOrientation(Ogre::Quaternion(Ogre::Radian(record.angle), Ogre::Vector3::UNIT_Z) * bent);
}
}
