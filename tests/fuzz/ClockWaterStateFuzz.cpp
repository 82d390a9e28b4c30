// Saved clock-water states ("waterclock256x72.dat"): a state that does not
// fit the water's grid or is shorter than its records is refused and the
// water stays as it was; one that fits sets the heights and the vertices,
// and the water steps and draws on from them.
#include "FuzzSceneEngine.h"

#include <TheChronelle/Water/ChronelleClockWater.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// A grid of 8 x 7 vertices between two corners.
std::unique_ptr<TheChronelle3D::CClockWater> MakeWater()
{
    Ogre::SceneManager* scene = FuzzSceneEngine::Instance().GetSceneManager();
    Ogre::SceneNode* root = scene->getRootSceneNode();
    return std::make_unique<TheChronelle3D::CClockWater>(
        scene, 8, 7, root->createChildSceneNode("ClockWaterCorner1", Ogre::Vector3(0, 60, 2)),
        root->createChildSceneNode("ClockWaterCorner2", Ogre::Vector3(70, 0, 2)));
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TheChronelle3D::CClockWater* const water = MakeWater().release();
    if (water->LoadState(std::vector<uint8_t>(data, data + size)))
    {
        water->Step(0.01f);
        water->UpdateVertices();
        water->GetHeightAt(Ogre::Vector3(35, 30, 0));
    }
    return 0;
}
