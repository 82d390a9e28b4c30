#pragma once

#include <OgrePrerequisites.h>

#include <map>
#include <memory>
#include <string>

class LeafFall;
class TuningControl;

namespace Walks
{
// The falling leaves of a walk, one LeafFall per named area: the scene
// nodes "Leaffall_<Area><n>" are an area's emitters, the entities
// "Leaf_<Area><n>" its leaf models, and each area is tuned under
// "Leaffalls.<Area>.". Made on the load thread, updated on the render thread.
class LeafFallAreas
{
public:
    LeafFallAreas();
    ~LeafFallAreas();
    LeafFallAreas(const LeafFallAreas&) = delete;
    LeafFallAreas& operator=(const LeafFallAreas&) = delete;

    // Finds the areas and their leaves; a leaf of no area is logged and left out.
    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // Every frame, seconds since the last one; areas in name order.
    void Update(float seconds);

    const std::map<std::string, std::shared_ptr<LeafFall>>& Areas() const { return m_Areas; }

private:
    std::map<std::string, std::shared_ptr<LeafFall>> m_Areas;
};
}
