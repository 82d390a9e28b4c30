#pragma once

#include <NamedRegistry.h>

#include <OgrePrerequisites.h>

#include <functional>
#include <string>

namespace Marivelle3D
{
class Boid;
class BoidArea;

// The kinds of school fish by type name, for the whole program: "Boid" (the
// plain boid) from the start; a scene registers its own kinds before it
// makes its areas. Filled at start-up and while scenes are built, read
// while they are built; thread-safe, as scenes load and tear down on threads
// of their own.
class BoidFactory
{
public:
    // Makes a new boid that the caller owns.
    using Creator = std::function<Boid*(Ogre::Entity*, Ogre::SceneNode*, BoidArea*)>;

    // Adds the kind, or replaces the creator of a known one.
    static void Register(const std::string& typeName, Creator creator);
    // A new boid of the kind; none for a kind nobody registered (or registered empty).
    static Boid* Create(const std::string& typeName, Ogre::Entity* entity, Ogre::SceneNode* node, BoidArea* area);

private:
    static NamedRegistry<Creator>& Creators();
};
}
