#pragma once

#include <OgrePrerequisites.h>

namespace Town3D
{
// The camera the traffic hides its comings and goings from. Without one
// every place counts as seen.
class TrafficCamera
{
public:
    Ogre::Camera* Get() const { return m_Camera; }
    void Set(Ogre::Camera* camera) { m_Camera = camera; }

    // True when a camera is set and the sphere lies outside its view.
    bool Hides(const Ogre::Vector3& centre, float radius) const;

private:
    Ogre::Camera* m_Camera = nullptr;
};
}
