#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>
#include <vector>

class DebugLines;
class TWaterParticleOptions;
struct TWaterParticleStart;

// Spawns water particles (waterfalls, mill races) along smooth paths through
// the emitter points placed in the scene: drops start on the main path and
// fly towards a point between the two direction paths at the same place.
// Each path is a uniform Catmull-Rom spline through its points, segment i
// running from point i to point i + 1. Built while the scene loads; read on
// the render thread.
class CWaterParticleEmitter : public CTuningControlListener
{
public:
    // Drops emitted in one step at most: the water renderer's room, which also
    // ends a step whose appear times are both 0.
    static constexpr int kMaxDropsPerStep = 2000;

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

    // Links prefix + "DrawDebug" (above 0.5: on).
    void AddToTuningControl(const std::string& prefix, TuningControl* tuning);
    // Appends the nodes' world positions to the main and the two direction paths.
    void AddEmitterPoint(Ogre::Node* main, Ogre::Node* direction1, Ogre::Node* direction2);
    // Appends a point to the main path only.
    void AddPoint(const Ogre::Vector3& point) { m_Path.AddPoint(point); }
    // The main path's point at a segment and parameter (see SplinePath).
    void GetSplinePoint(int segment, float t, Ogre::Vector3& out) const { m_Path.GetSplinePoint(segment, t, out); }

    // The drops due in a step of dt seconds, each after its own random
    // interval; time left after the last drop is dropped. 0 while the main
    // path has no segment.
    int EmissionCount(float dt);
    // A new drop at a random place of the main path.
    void Emit(TWaterParticleStart& start) const;
    // White lines between the three paths at six places per segment, while draw debug is on.
    void DrawDebug(DebugLines& lines) const;

    const SplinePath& GetPath() const { return m_Path; }
    const SplinePath& GetDirectionPath(int index) const { return index == 0 ? m_Direction1 : m_Direction2; }

    const TWaterParticleOptions* options = nullptr;
    float interval = 0.0f;
    // Time gathered towards the next drop.
    float accumulated = 0.0f;
    bool drawDebug = false;

private:
    SplinePath m_Path;
    SplinePath m_Direction1;
    SplinePath m_Direction2;
};
