#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

namespace Town3D
{
// One piece of road of the town: a chain of point nodes in the scene and its
// place in the network. The car system owns the segments; they point at each
// other, and routes point at them, for the life of the system.
struct CarPathSegment
{
    std::string name;
    // Sorted by node name: the order the route's spline runs through them.
    std::vector<Ogre::SceneNode*> pointNodes;
    bool isEntry = false;
    bool isExit = false;
    // The open end (an entry's start, an exit's end) lies out of sight: cars
    // appear and vanish there whatever the camera sees.
    bool hidden = false;
    // A dead end takes the cars of one route at a time.
    bool isFree = true;
    std::vector<std::string> successorNames;
    // Segments that share their place with this one.
    std::vector<CarPathSegment*> linked;
    // Segments whose cars go first at an intersection.
    std::vector<CarPathSegment*> yieldTo;
};
}
