#pragma once

#include <CPowerManagerObject.h>
#include <CTuningControlListener.h>

#include <OgreVector.h>

namespace Ogre
{
class Camera;
class Viewport;
}

namespace Orbelline3D
{
// Knows where on the screen the globe's compass sits: at the view's centre
// while the globe is seen whole, sliding down to its place above the bottom
// edge as the view closes in. The orbital camera turns north about the globe
// point under it. The scene writes the current camera's scale into it when
// the zoom changes; it animates nothing itself.
class CCompass : public CPowerManagerObject, public CTuningControlListener
{
public:
    // Links "OrbellineRadius", "Compass.BottomMargin" and "Compass.BackgroundSize".
    explicit CCompass(TuningControl* tuning);

    // The compass centre in viewport coordinates (0..1, y down); viewport may be null.
    Ogre::Vector2 GetScreenPosition(const Ogre::Viewport* viewport) const;
    // Per frame. The compass draws nothing of its own: an update only takes
    // the mark that asked for it.
    void Update(Ogre::Camera*) { updateRequested = false; }

    bool IsAnimating() override { return false; }
    bool HasMovingObjects() override { return false; }

    // The current camera's GetScale.
    float scale = 1.0f;
    float backgroundSize = 0.0f;
    float bottomMargin = 0.0f;
    float globeRadius = 0.0f;
    bool enabled = false;
    bool followCamera = false;
    bool skyView = false;
    // Whether the compass shows: the orbital camera hides it while north is locked.
    bool shown = true;
    // Set when the globe under the compass changed (a new mode); the next Update clears it.
    bool updateRequested = false;
};
}
