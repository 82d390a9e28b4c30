#include "BoidFactory.h"

#include "Boid.h"

NamedRegistry<BoidFactory::Creator>& BoidFactory::Creators()
{
    static NamedRegistry<Creator> creators({{"Boid", [](Ogre::Entity* entity, Ogre::SceneNode* node,
                                                        const BoidArea& area) {
                                                 return std::make_shared<Boid>(entity, node, area);
                                             }}});
    return creators;
}

void BoidFactory::Register(const std::string& typeName, Creator creator)
{
    Creators().Set(typeName, std::move(creator));
}

void BoidFactory::Unregister(const std::string& typeName)
{
    Creators().Erase(typeName);
}

std::shared_ptr<Boid> BoidFactory::Create(const std::string& typeName, Ogre::Entity* entity, Ogre::SceneNode* node,
                                          const BoidArea& area)
{
    // An empty creator (a kind nobody registered) throws std::bad_function_call.
    return Creators().Find(typeName)(entity, node, area);
}
