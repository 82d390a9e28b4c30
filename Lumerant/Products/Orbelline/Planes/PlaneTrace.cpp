// The contrail points a plane lays behind each of its emitters.
#include "Orbelline/Planes/PlaneTrace.h"

#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneGroup.h"

#include <PerlinNoise.h>
#include <RandomGenerators.h>

#include <OgreSceneNode.h>

#include <algorithm>
#include <iterator>

namespace Orbelline3D
{
uint32_t TraceAlphaByte(float alpha)
{
    return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
}

Ogre::Vector3 NoiseVector(const Ogre::Vector3& p, float frequency, float time)
{
    const double t = static_cast<double>(frequency) * time;
    return Ogre::Vector3(static_cast<float>(PerlinNoise(p.y, p.z, t)), static_cast<float>(PerlinNoise(p.x, p.z, t)),
                         static_cast<float>(PerlinNoise(p.x, p.y, t)));
}

void CPlane::UpdateTracePoints(float)
{
    clock.Advance();
    const float time = static_cast<float>(clock.time);
    if (m_Traces.empty())
        LayTraces(time);
    else
        AdvanceTraces(time);
}

void CPlane::LayTraces(float time)
{
    const PlaneGroupParameters& parameters = m_Group->Parameters();
    for (Ogre::SceneNode* emitter : m_Emitters)
    {
        const Ogre::Vector3 e = emitter->_getDerivedPosition();
        const Ogre::Vector3 d = emitter->_getDerivedOrientation().zAxis();
        PlaneTrace trace;
        float c = time;
        for (uint32_t i = 0; i < parameters.traceSegmentsCount; ++i)
        {
            TracePoint point;
            point.position = e - d * parameters.traceSegmentLength * static_cast<float>(i);
            point.direction = d;
            point.noiseOffset =
                NoiseVector(point.position, parameters.traceNoiseFrequency, c) * parameters.traceNoiseStrength;
            trace.points.push_back(point);
            c += 0.033f;
        }
        trace.textureOffset = RandomFloat(0.0f, 1.0f);
        m_Traces.push_back(std::move(trace));
    }
}

void CPlane::AdvanceTraces(float time)
{
    const PlaneGroupParameters& parameters = m_Group->Parameters();
    const float length = static_cast<float>(parameters.traceSegmentsCount) * parameters.traceSegmentLength;
    for (size_t i = 0; i < m_Emitters.size() && i < m_Traces.size(); ++i)
    {
        std::list<TracePoint>& points = m_Traces[i].points;
        if (points.size() >= 2 &&
            points.front().position.distance(std::next(points.begin())->position) > parameters.traceSegmentLength)
        {
            TracePoint& front = points.front();
            front.noiseOffset = NoiseVector(points.back().position, parameters.traceNoiseFrequency, time) *
                                parameters.traceNoiseStrength;
            points.push_front(front);
            if (points.size() > parameters.traceSegmentsCount + 1)
                points.pop_back();
        }
        const Ogre::Vector3 e = m_Emitters[i]->_getDerivedPosition();
        TracePoint& front = points.front();
        if (m_fReferenceSpeed > 0.0f)
            m_Traces[i].textureScroll += front.position.distance(e) * parameters.traceTCSpeed / m_fReferenceSpeed;
        front.position = e;
        front.direction = m_Emitters[i]->_getDerivedOrientation().zAxis();
        float path = 0.0f;
        const TracePoint* previous = nullptr;
        for (TracePoint& point : points)
        {
            if (previous)
                path += point.position.distance(previous->position);
            point.viewAlpha = GetVisibility(point.position);
            point.age = previous && length > 0.0f ? std::clamp(path / length, 0.0f, 1.0f) : 0.0f;
            previous = &point;
        }
    }
}
}
