#pragma once

#include <NamedRegistry.h>

#include <OgrePrerequisites.h>

#include <functional>
#include <memory>
#include <string>

class Boid;
class BoidArea;

// The boid kinds by type name, process-wide, so that scenes can plug their own
// Boid subclasses into a BoidArea. Holds "Boid" (a plain Boid) from the start;
// scenes register their kinds before creating boids. Thread-safe: scenes load
// and tear down on threads of their own.
class BoidFactory
{
public:
    using Creator = std::function<std::shared_ptr<Boid>(Ogre::Entity*, Ogre::SceneNode*, const BoidArea&)>;

    // Adds or replaces a kind.
    static void Register(const std::string& typeName, Creator creator);
    static void Unregister(const std::string& typeName);
    // A new boid of the kind; std::bad_function_call for a kind nobody registered.
    static std::shared_ptr<Boid> Create(const std::string& typeName, Ogre::Entity* entity, Ogre::SceneNode* node,
                                        const BoidArea& area);

private:
    static NamedRegistry<Creator>& Creators();
};
