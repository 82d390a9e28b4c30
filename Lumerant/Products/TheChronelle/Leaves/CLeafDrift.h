#pragma once

#include <CRandomSelector.h>
#include <LocalClock.h>

#include <OgreVector.h>

#include <vector>

namespace Ogre
{
class Entity;
class SceneNode;
}

namespace TheChronelle3D
{
// Leaves that drift one at a time over the water: after a random pause one
// leaf (never the same twice running while another is free) travels in a
// straight line from the start node to the end node, each end moved by a
// random offset, bobbing with the water under it, rocking with its slope and
// spinning slowly with noise; its shadow on the dial follows it. A leaf's
// carrier (its node's parent) travels the path; its own node and its
// shadow's node take the noise around their initial poses. Render thread,
// but for the set-up on the load thread.
class CLeafDrift
{
public:
    struct Noise
    {
        float scale = 0.0f;
        float frequency = 0.0f;
        float seed = 0.0f;
        Ogre::Vector3 amplitude = Ogre::Vector3::ZERO;
        bool useDistanceFactor = false;
    };

    CLeafDrift(Ogre::SceneNode* startNode, Ogre::SceneNode* endNode);

    // A leaf and its shadow (may be null: the leaf flies without one).
    void AddLeaf(Ogre::Entity* leaf, Ogre::Entity* shadow);
    void SetPositionNoise(float scale, float frequency, float seed, const Ogre::Vector3& amplitude,
                          bool useDistanceFactor);
    // Every frame: the frame's time, the water's slope under the leaf in
    // flight (radians about x and y) and its mean height there.
    void Update(float frameTime, float tiltX, float tiltY, float waterHeight);
    // Shows or hides every leaf and shadow; a flight goes on unseen.
    void SetVisible(bool visible);

    // The leaf in flight, or null.
    Ogre::Entity* LeafInFlight() const;
    int LeafInFlightIndex() const { return m_InFlight; }
    const CRandomSelector<Ogre::Entity*>& Leaves() const { return m_Leaves; }
    float Progress() const { return m_Progress; }
    Ogre::SceneNode* Carrier(int leaf) const { return m_Carriers[leaf]; }

    Noise angleNoise;
    float nextLaunchTime = 0.0f;
    float speed = 1.0f;
    float minInterval = 0.0f;
    float maxInterval = 0.0f;
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    Ogre::Vector2 startOffsetRange = Ogre::Vector2::ZERO;
    Ogre::Vector2 endOffsetRange = Ogre::Vector2::ZERO;

private:
    void Launch();
    void Land();

    CRandomSelector<Ogre::Entity*> m_Leaves;
    std::vector<Ogre::SceneNode*> m_Carriers;
    std::vector<Ogre::Entity*> m_Shadows;
    int m_InFlight = -1;
    float m_Progress = 0.0f;
    Ogre::Vector3 m_StartPoint;
    Ogre::Vector3 m_EndPoint;
    Ogre::Vector3 m_StartOffset = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_EndOffset = Ogre::Vector3::ZERO;
    Noise m_PositionNoise;
    LocalClock m_Clock;
};
}
