#pragma once

#include "Vantscroft/Smoke/TSmokeSource.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <vector>

namespace Vantscroft3D
{
// The smoke of every chimney: one particle system per "Dummy_smoke.*" node,
// rising from a disc around it. All share the parameters under "Smoke"
// ("Smoke.Enable" above 0 lets them run; while it is not, they stand still)
// and the pull "Smoke.Gravitation.x/y/z". Create on the load thread, Update
// once per frame on the render thread.
class ChimneySmoke : public CTuningControlListener
{
public:
    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // Each source steps by the frame time and draws its live puffs.
    void Update(float frameTime);

    const std::vector<TSmokeSource>& GetSources() const { return m_Sources; }
    const Ogre::Vector3& GetGravitation() const { return m_Gravitation; }

private:
    Ogre::Vector3 m_Gravitation = Ogre::Vector3::ZERO;
    std::vector<TSmokeSource> m_Sources;
};
}
