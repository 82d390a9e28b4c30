#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <set>
#include <string>
#include <vector>

namespace Nightharrow3D
{
// The distance at which the halos around the garden's flames fade out:
// "Halo.FadeoutDistance" sets the vertex constant "FadeoutDistance" of the
// first pass of every halo material (halos of one material share it; a
// material gone since is skipped). Linked once on the load thread.
class HaloFadeout : public CTuningControlListener
{
public:
    void Link(TuningControl* tuning, const std::vector<Ogre::Entity*>& halos);

    const std::set<std::string>& GetMaterials() const { return m_Materials; }

private:
    void SetDistance(float distance) const;

    std::set<std::string> m_Materials;
};
}
