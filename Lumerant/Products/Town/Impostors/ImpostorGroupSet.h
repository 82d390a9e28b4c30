#pragma once

#include "Town/Impostors/ImpostorGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace Town3D
{
// The impostor groups of a town: made once on the load thread from the
// entities whose whole names match an expression, one group per atlas
// material; the source entities are destroyed and the meshes nothing uses
// any more are freed, in whichever resource group.
class ImpostorGroupSet
{
public:
    void Init(Ogre::SceneManager* sceneManager, const std::string& expression);

    const std::vector<std::unique_ptr<ImpostorGroup>>& GetGroups() const { return m_Groups; }

private:
    std::vector<std::unique_ptr<ImpostorGroup>> m_Groups;
};
}
