#pragma once

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>

class DebugLines;
class TuningControl;

// A solid shape bound to a scene node that moving creatures steer around. The
// node is not owned and must outlive the obstacle; owners share obstacles
// through std::shared_ptr. Used on the scene's update thread.
class IObstacle
{
public:
    enum Kind : int32_t
    {
        Cylinder = 1,
        Sphere = 2,
    };

    // Takes the node's world position.
    virtual void UpdatePosition();

    virtual ~IObstacle() = default;

    // Whether a ray from position along direction points into the outline.
    virtual bool IsInDirection(const Ogre::Vector3& position, const Ogre::Vector3& direction) = 0;
    virtual bool Contains(const Ogre::Vector3& position) = 0;
    // The horizontal unit direction to swerve to, on the side the heading
    // already leans to; (0, 0, 0) when the obstacle lies behind.
    virtual void GetAvoidDirection(Ogre::Vector3& out, const Ogre::Vector3& position,
                                   const Ogre::Vector3& direction) = 0;
    // Distance from the point to the surface.
    virtual float GetDistance(const Ogre::Vector3& position) = 0;
    // Appends the outline in white.
    virtual void DrawDebug(DebugLines& lines) = 0;

    virtual Ogre::Vector3 GetPosition() const { return m_Position; }
    virtual void SetPosition(const Ogre::Vector3& position) { m_Position = position; }
    virtual float GetWeight() const { return m_Weight; }
    virtual void SetWeight(float weight) { m_Weight = weight; }
    // The node's name.
    virtual std::string GetName() const;
    // Refreshes the obstacle from its node.
    virtual void Update() { UpdatePosition(); }
    // Reads the weight once from "Boids.Obstacles.<name>", created with 1 when
    // missing. Nothing without a tree.
    virtual void AddToTuning(TuningControl* tuning);

    Kind GetKind() const { return m_Kind; }
    Ogre::SceneNode* GetNode() const { return m_Node; }

protected:
    IObstacle(Kind kind, Ogre::SceneNode* node)
        : m_Kind(kind)
        , m_Node(node)
    {
    }

    // The angle between two vectors in [0, pi]; pi/2 when either is zero.
    static float AngleBetween(const Ogre::Vector3& u, const Ogre::Vector3& v);
    // The unit vector across the heading (flattened, turned a quarter clockwise about +Z).
    static Ogre::Vector3 Sideways(const Ogre::Vector3& toward);

    Kind m_Kind;
    Ogre::Vector3 m_Position = Ogre::Vector3::ZERO;
    float m_Weight = 1.0f;
    Ogre::SceneNode* m_Node;
};
