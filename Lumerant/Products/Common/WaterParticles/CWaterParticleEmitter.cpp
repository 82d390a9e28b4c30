#include "Common/WaterParticles/CWaterParticleEmitter.h"

#include "Common/Particles/ParticleEmission.h"
#include "Common/WaterParticles/TWaterParticleOptions.h"

#include <DebugLines.h>
#include <RandomGenerators.h>
#include <SplineInterpolation.h>

#include <OgreNode.h>

#include <algorithm>

void CWaterParticleEmitter::SplinePath::AddPoint(const Ogre::Vector3& point)
{
    points.push_back(point);
    segmentCount = static_cast<int>(points.size()) - 1;
}

void CWaterParticleEmitter::SplinePath::GetSplinePoint(int segment, float t, Ogre::Vector3& out) const
{
    if (segment < 0 || segment >= segmentCount)
        return;
    const int last = static_cast<int>(points.size()) - 1;
    CatmullRomInterpolate(out, points[std::max(segment - 1, 0)], points[segment], points[segment + 1],
                          points[std::min(segment + 2, last)], static_cast<double>(t));
}

void CWaterParticleEmitter::AddToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    AddParameterLink(prefix + "DrawDebug", [this](float value) { drawDebug = value > 0.5f; });
}

void CWaterParticleEmitter::AddEmitterPoint(Ogre::Node* main, Ogre::Node* direction1, Ogre::Node* direction2)
{
    m_Path.AddPoint(main->_getDerivedPosition());
    m_Direction1.AddPoint(direction1->_getDerivedPosition());
    m_Direction2.AddPoint(direction2->_getDerivedPosition());
}

int CWaterParticleEmitter::EmissionCount(float dt)
{
    if (m_Path.segmentCount < 1)
        return 0;
    return ParticleEmission::Count(accumulated, interval, dt, options->appearTimeFrom, options->appearTimeTo,
                                   kMaxDropsPerStep);
}

void CWaterParticleEmitter::Emit(TWaterParticleStart& start) const
{
    const int segment = RandomInt(0, m_Path.segmentCount - 1);
    const float t = RandomFloat(0.0f, 1.0f);
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Vector3 target1 = Ogre::Vector3::ZERO;
    Ogre::Vector3 target2 = Ogre::Vector3::ZERO;
    m_Path.GetSplinePoint(segment, t, position);
    m_Direction1.GetSplinePoint(segment, t, target1);
    m_Direction2.GetSplinePoint(segment, t, target2);
    const float blend = RandomFloat(0.0f, 1.0f);
    const Ogre::Vector3 direction = (target2 * blend + target1 * (1.0f - blend) - position).normalisedCopy();

    start.position = position;
    start.size = RandomFloat(options->startSizeFrom, options->startSizeTo);
    start.sizeSpeed = RandomFloat(options->sizeSpeedFrom, options->sizeSpeedTo);
    start.velocity = direction * RandomFloat(options->moveSpeedFrom, options->moveSpeedTo);
    start.angle = RandomFloat(options->startAngleFrom, options->startAngleTo);
    start.angleSpeed = RandomFloat(options->angleSpeedFrom, options->angleSpeedTo);
}

void CWaterParticleEmitter::DrawDebug(DebugLines& lines) const
{
    if (!drawDebug || m_Path.segmentCount < 1)
        return;
    const Ogre::ColourValue white = Ogre::ColourValue::White;
    Ogre::Vector3 p1 = Ogre::Vector3::ZERO;
    Ogre::Vector3 q1 = Ogre::Vector3::ZERO;
    Ogre::Vector3 q2 = Ogre::Vector3::ZERO;
    for (int segment = 0; segment < m_Path.segmentCount; ++segment)
    {
        bool first = true;
        for (float m = 0.0f; m < 1.01f; m += 0.2f)
        {
            const Ogre::Vector3 previous[3] = {p1, q1, q2};
            m_Path.GetSplinePoint(segment, m, p1);
            m_Direction1.GetSplinePoint(segment, m, q1);
            m_Direction2.GetSplinePoint(segment, m, q2);
            lines.AddLine(p1, q1, white);
            lines.AddLine(p1, q2, white);
            lines.AddLine(q1, q2, white);
            if (!first)
            {
                lines.AddLine(previous[0], p1, white);
                lines.AddLine(previous[1], q1, white);
                lines.AddLine(previous[2], q2, white);
            }
            first = false;
        }
    }
}
