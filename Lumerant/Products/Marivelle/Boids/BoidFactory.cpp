#include "Marivelle/Boids/BoidFactory.h"

#include "Marivelle/Boids/Boid.h"

namespace Marivelle3D
{
std::map<std::string, BoidFactory::Creator>& BoidFactory::Creators()
{
    static std::map<std::string, Creator> creators = {
        {"Boid", [](Ogre::Entity* entity, Ogre::SceneNode* node, BoidArea* area) {
             return new Boid(entity, node, area);
         }}};
    return creators;
}

void BoidFactory::Register(const std::string& typeName, Creator creator)
{
    Creators()[typeName] = std::move(creator);
}

Boid* BoidFactory::Create(const std::string& typeName, Ogre::Entity* entity, Ogre::SceneNode* node, BoidArea* area)
{
    const auto found = Creators().find(typeName);
    return found == Creators().end() || !found->second ? nullptr : found->second(entity, node, area);
}
}
