#include "Marivelle/Boids/BoidFactory.h"

#include "Marivelle/Boids/Boid.h"

namespace Marivelle3D
{
NamedRegistry<BoidFactory::Creator>& BoidFactory::Creators()
{
    static NamedRegistry<Creator> creators({{"Boid", [](Ogre::Entity* entity, Ogre::SceneNode* node, BoidArea* area) {
                                                 return new Boid(entity, node, area);
                                             }}});
    return creators;
}

void BoidFactory::Register(const std::string& typeName, Creator creator)
{
    Creators().Set(typeName, std::move(creator));
}

Boid* BoidFactory::Create(const std::string& typeName, Ogre::Entity* entity, Ogre::SceneNode* node, BoidArea* area)
{
    const Creator creator = Creators().Find(typeName);
    return creator ? creator(entity, node, area) : nullptr;
}
}
