#pragma once

#include "IObstacle.h"

#include <memory>
#include <string>

// An upright cylinder obstacle standing on a node's world position (up is
// +Z). Its tests work in the horizontal plane and first take the node's
// current position.
class CylinderObstacle : public IObstacle
{
public:
    // The cylinder of the named node: its world position at once, the Z
    // extent of its world bounds as height and half the Y extent as radius.
    // Empty, with a log line, when no node has the name.
    static std::shared_ptr<CylinderObstacle> Create(Ogre::SceneManager* sceneManager, const std::string& nodeName);

    CylinderObstacle(Ogre::SceneNode* node, float height, float radius);

    bool IsInDirection(const Ogre::Vector3& position, const Ogre::Vector3& direction) override;
    // True within the radius, at any height.
    bool Contains(const Ogre::Vector3& position) override;
    void GetAvoidDirection(Ogre::Vector3& out, const Ogre::Vector3& position, const Ogre::Vector3& direction) override;
    // Horizontal distance to the mantle, negative inside.
    float GetDistance(const Ogre::Vector3& position) override;
    void DrawDebug(DebugLines& lines) override;

    float GetHeight() const { return m_Height; }
    float GetRadius() const { return m_Radius; }

private:
    float HorizontalDistance(const Ogre::Vector3& position) const;

    float m_Height;
    float m_Radius;
};
