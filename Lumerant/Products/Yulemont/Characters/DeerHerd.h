#pragma once

#include <OgrePrerequisites.h>

#include <vector>

class NodeObject;

namespace Yulemont3D
{
// The village's deer: each deer's rig plays a random idle clip whenever its
// last one has ended — three times in four standing (frames 0-36, once to
// three times, at 0.45 to 0.55 speed), else grazing (frames 37-96, once or
// twice, at full speed). Only the first frame starts them at random offsets.
// Set up on the load thread, updated on the render thread.
class DeerHerd
{
public:
    // The deer "Deer_.*" get skinned materials of their own; their rigs are
    // the nodes "Deer.*_rigPelvis".
    void Create(Ogre::SceneManager* sceneManager);
    void Update(bool firstFrame);

    const std::vector<NodeObject*>& GetDeer() const { return m_Deer; }

private:
    std::vector<NodeObject*> m_Deer;
};

// Makes the material of every sub-entity (only the first with firstOnly) a
// copy of the template under its own name.
void RemakeMaterials(Ogre::Entity* entity, const char* templateName, bool firstOnly);
}
