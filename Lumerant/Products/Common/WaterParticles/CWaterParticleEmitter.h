#pragma once

#include <OgreVector.h>

#include <vector>

// Spawns water particles (waterfalls, mill races) along smooth paths through
// the emitter points placed in the scene: a main path where particles start
// and two direction paths evaluated the same way. Each path is a uniform
// Catmull-Rom spline through its points, segment i running from point i to
// point i + 1. Built while the scene loads; read on the render thread.
class CWaterParticleEmitter
{
public:
    // A row of points in the order they were added (world positions).
    struct SplinePath
    {
        void AddPoint(const Ogre::Vector3& point);
        // The point at parameter t (0 to 1) of a segment, the end points standing
        // in for the missing neighbours; a segment outside [0, segment count)
        // leaves out as it was.
        void GetSplinePoint(int segment, float t, Ogre::Vector3& out) const;

        std::vector<Ogre::Vector3> points;
        // Points - 1, kept as points are appended.
        int segmentCount = 0;
    };

    CWaterParticleEmitter() = default;
    CWaterParticleEmitter(const CWaterParticleEmitter&) = delete;
    CWaterParticleEmitter& operator=(const CWaterParticleEmitter&) = delete;

    // Appends an emitter point to the main path.
    void AddPoint(const Ogre::Vector3& point) { m_Path.AddPoint(point); }
    // The main path's point at a segment and parameter (see SplinePath).
    void GetSplinePoint(int segment, float t, Ogre::Vector3& out) const { m_Path.GetSplinePoint(segment, t, out); }

    const SplinePath& GetPath() const { return m_Path; }

private:
    SplinePath m_Path;
};
