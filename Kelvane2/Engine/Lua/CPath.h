#pragma once

#include "CBezierPath.h"

#include <OgreVector.h>

#include <cstdint>
#include <vector>

class CUnitSurface;
struct NetNode;

// A point of a polyline path with the path's length up to it.
struct PolylinePoint
{
    float Length;
    Ogre::Vector3 Point;
};

// The route a unit follows: a Bezier curve, a polyline, a straight line or a
// circular arc that gives, for a distance travelled from its start, the
// position reached and the heading there (x and y on the ground, z up).
// Routes over the ground come from the navigation surface. A path belongs to
// one unit (or the unit manager) and is used on the thread of its script;
// evaluating it writes its position and direction, so even a query must not
// run concurrently on one path.
class CPath
{
public:
    enum Kind : int32_t
    {
        None = 0,
        Bezier = 1,
        Polyline = 2,
        Line = 3,
        Arc = 4,
    };

    // Side of an arc: Clockwise lets the angle decrease along the path (seen
    // from +Z), any other side lets it increase.
    static constexpr int kArcClockwise = 1;
    static constexpr int kArcCounterClockwise = 2;

    CPath() = default;

    float GetLength();
    // Position and direction at a distance from the start, kept in the path and
    // the position written to out. False at or past the end and for an empty
    // path (see the kinds for what is still written). A looping path wraps the
    // distance and writes the wrapped value back.
    bool GetPositionAtDistance(float& distance, Ogre::Vector3& out);

    // A route over the surface from start to the destination's x and y, at the
    // height of the destination's node: a polyline for up to five nodes, else a
    // Bezier curve. False where no node is near the destination or no route leads there.
    bool BuildPath(const Ogre::Vector3& start, const Ogre::Vector3& destination);
    bool BuildLine(const Ogre::Vector3& start, const Ogre::Vector3& end);
    // A Bezier curve from start to end that swings the shorter way around centre,
    // its radius blending from the start's to the end's.
    bool BuildRoundPath(const Ogre::Vector3& start, const Ogre::Vector3& centre, const Ogre::Vector3& end);
    // Through the points: a polyline for two or three, a Bezier curve for more.
    bool BuildCustomPath(const std::vector<Ogre::Vector3>& points);
    bool BuildCustomPathPolyline(const std::vector<Ogre::Vector3>& points);
    // An arc about centre from startAngle (radians from +X toward +Y) over sweep,
    // on the given side; stops looping.
    void SetArc(const Ogre::Vector3& centre, const Ogre::Vector3& start, float startAngle, float radius, float sweep,
                int side);

    // Empties the route (no kind, no loop); surface and flags stay.
    void Clear();

    Kind GetKind() const { return m_Kind; }
    void SetKind(Kind kind) { m_Kind = kind; }
    CUnitSurface* GetSurface() const { return m_Surface; }
    void SetSurface(CUnitSurface* surface) { m_Surface = surface; }
    bool GetFollowSurface() const { return m_FollowSurface; }
    void SetFollowSurface(bool follow) { m_FollowSurface = follow; }
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool GetSmooth() const { return m_Smooth; }
    void SetSmooth(bool smooth) { m_Smooth = smooth; }
    const Ogre::Vector3& GetDirection() const { return m_Direction; }
    void SetDirection(const Ogre::Vector3& direction) { m_Direction = direction; }
    const Ogre::Vector3& GetPosition() const { return m_Position; }
    const std::vector<NetNode*>& GetNodeList() const { return m_NodeList; }
    const std::vector<PolylinePoint>& GetPolyline() const { return m_Polyline; }
    const CBezierPath& GetBezier() const { return m_Bezier; }

private:
    bool BezierPositionAt(float distance, Ogre::Vector3& out);
    bool PolylinePositionAt(float distance, Ogre::Vector3& out);
    bool LinePositionAt(float distance, Ogre::Vector3& out);
    bool ArcPositionAt(float distance, Ogre::Vector3& out);
    // Projects the point onto the surface when the path follows one.
    bool FollowSurface(Ogre::Vector3& point, float x, float y) const;
    void AppendPolylinePoint(const Ogre::Vector3& point);
    bool BuildCustom(const std::vector<Ogre::Vector3>& points, bool allowBezier, const char* function);

    CUnitSurface* m_Surface = nullptr;
    std::vector<NetNode*> m_NodeList;
    CBezierPath m_Bezier;
    std::vector<PolylinePoint> m_Polyline;
    Ogre::Vector3 m_LineEnd = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_LineStart = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_Position = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_Direction = Ogre::Vector3::ZERO;
    Kind m_Kind = None;
    Ogre::Vector3 m_ArcCentre = Ogre::Vector3::ZERO;
    float m_ArcRadius = 0.0f;
    float m_ArcStartAngle = 0.0f;
    float m_ArcSweep = 0.0f;
    int m_ArcSide = 0;
    bool m_FollowSurface = true;
    bool m_Loop = false;
    bool m_Smooth = true;
};
