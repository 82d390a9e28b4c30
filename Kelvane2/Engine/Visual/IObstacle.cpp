#include "IObstacle.h"

#include <TuningControl.h>

#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

void IObstacle::UpdatePosition()
{
    m_Position = m_Node->_getDerivedPosition();
}

std::string IObstacle::GetName() const
{
    return m_Node->getName();
}

void IObstacle::AddToTuning(TuningControl* tuning)
{
    if (tuning)
        m_Weight = tuning->GetParameter("Boids.Obstacles." + GetName(), 1.0f).Value;
}

float IObstacle::AngleBetween(const Ogre::Vector3& u, const Ogre::Vector3& v)
{
    const float cosine = u.dotProduct(v) / std::max(u.length() * v.length(), 1e-6f);
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

Ogre::Vector3 IObstacle::Sideways(const Ogre::Vector3& toward)
{
    Ogre::Vector3 side(toward.y, -toward.x, 0.0f);
    side.normalise();
    return side;
}
