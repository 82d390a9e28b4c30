#include "SceneObjects.h"

#include "CGlobalTimer.h"

#include <ObjectManager.h>

#include <optional>

void CreateSceneObjects(Ogre::SceneManager* sceneManager)
{
    ObjectManager::CreateInstance();
    ObjectManager& objects = ObjectManager::getSingleton();
    objects.SetSceneManager(sceneManager);
    // The engine clock lives above the scene library, so it is handed over.
    objects.SetClock([]() -> std::optional<double> {
        if (CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
            return clock->total;
        return std::nullopt;
    });
}
