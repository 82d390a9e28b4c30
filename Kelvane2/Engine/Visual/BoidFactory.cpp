#include "BoidFactory.h"

#include "Boid.h"

std::map<std::string, BoidFactory::Creator>& BoidFactory::Creators()
{
    static std::map<std::string, Creator> creators{
        {"Boid", [](Ogre::Entity* entity, Ogre::SceneNode* node, const BoidArea& area) {
             return std::make_shared<Boid>(entity, node, area);
         }}};
    return creators;
}

void BoidFactory::Register(const std::string& typeName, Creator creator)
{
    Creators()[typeName] = std::move(creator);
}

void BoidFactory::Unregister(const std::string& typeName)
{
    Creators().erase(typeName);
}

std::shared_ptr<Boid> BoidFactory::Create(const std::string& typeName, Ogre::Entity* entity, Ogre::SceneNode* node,
                                          const BoidArea& area)
{
    const auto found = Creators().find(typeName);
    if (found == Creators().end())
        throw std::bad_function_call();
    return found->second(entity, node, area);
}
