#pragma once

#include "CPowerManagerObject.h"
#include "LocalClock.h"

#include <OgreMaterial.h>
#include <OgrePrerequisites.h>

#include <functional>

namespace Ogre
{
class Rectangle2D;
}

// A full-screen black overlay whose opacity follows a cosine curve: a fade
// runs to black in 0.6 s, calls onBlack, and runs back to transparent.
class CFader : public CPowerManagerObject
{
public:
    explicit CFader(Ogre::SceneManager* sceneManager);
    ~CFader() override;

    // Starts a fade from transparent towards black.
    void Start();
    // One fade step on the engine clock's delta.
    void Update();
    // Sets the overlay's opacity.
    void SetAlpha(float alpha);

    bool IsAnimating() override { return active; }
    bool HasMovingObjects() override { return false; }

    // Progress per second of engine time.
    float speed = 1.6666666f;
    // 0 transparent, 1 black.
    float progress = 0.0f;
    bool active = false;
    bool towardsBlack = false;
    bool reachedBlack = false;
    std::function<void()> onBlack;
    Ogre::MaterialPtr material;
    Ogre::Rectangle2D* overlay = nullptr;
    LocalClock clock;
};
