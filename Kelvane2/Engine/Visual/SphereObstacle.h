#pragma once

#include "IObstacle.h"

#include <memory>

// A sphere obstacle around a node's world position.
class SphereObstacle : public IObstacle
{
public:
    // Radius: half the Y extent of the node's world bounds (children
    // included). The position is taken at the first UpdatePosition. Empty
    // for no node.
    static std::shared_ptr<SphereObstacle> Create(Ogre::SceneNode* node);

    SphereObstacle(Ogre::SceneNode* node, float radius);

    bool IsInDirection(const Ogre::Vector3& position, const Ogre::Vector3& direction) override;
    // True strictly inside the radius.
    bool Contains(const Ogre::Vector3& position) override;
    void GetAvoidDirection(Ogre::Vector3& out, const Ogre::Vector3& position, const Ogre::Vector3& direction) override;
    // 0 inside.
    float GetDistance(const Ogre::Vector3& position) override;
    void DrawDebug(DebugLines& lines) override;

    float GetRadius() const { return m_Radius; }

private:
    float m_Radius;
};
