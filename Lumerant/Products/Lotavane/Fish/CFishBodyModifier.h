#pragma once

#include "Lotavane/Fish/CTrajectoryFunctorInterface.h"

#include <ObjectModifier.h>

#include <OgreQuaternion.h>

#include <map>
#include <vector>

namespace Ogre
{
class Node;
}

namespace Lotavane3D
{
// Bends a koi's body bones along its path and lets a wave run down the body:
// the front bones follow the path's bends fully, the rear ones in proportion
// to the speed; the wave grows toward the tail and is damped at the front
// while the body is strongly bent. Update once a frame, then Modify each bone.
class CFishBodyModifier : public ObjectModifier
{
public:
    struct Segment
    {
        Ogre::Node* bone = nullptr;
        float distance = 0.0f;
        float angle = 0.0f;
        Ogre::Quaternion initialOrientation;
    };

    // A bone at a distance along the body (head first), at its current orientation.
    void AddSegment(Ogre::Node* bone, float distance);
    // Recomputes the bend of every segment after dt seconds.
    void Update(float dt);
    void Modify(Ogre::Node* node) override;
    std::string GetName() override { return "FishBodyModifier"; }

    const std::vector<Segment>& Segments() const { return m_Segments; }

    float wavePhase = 0.0f;
    float waveSpeed = 10.0f;
    float waveNumber = 0.015f;
    float amplitude = 1.0f;
    float segmentScale = 10.0f;
    float attenuation = 1.0f;
    float swimSpeed = 0.0f;
    CTrajectoryFunctorInterface* functor = nullptr;

private:
    std::vector<Segment> m_Segments;
    std::map<Ogre::Node*, size_t> m_Index;
    // The bones' points on the path at the last update, kept between updates
    // so that a frame allocates nothing.
    std::vector<Ogre::Vector3> m_Points;
};
}
