#pragma once

#include <OgrePrerequisites.h>

#include <memory>

class CStarrySky;
class CTuningControlListener;
class TuningControl;

// The usual set-up of a scene's starry sky: "StarrySky.SpeedUpFactor"
// (default 0) created on the scene's listener and linked to the speed of the
// program-wide sky clock, then the sky made and initialised (with the moon
// "PLANET_Moon" only when asked). Load thread.
std::unique_ptr<CStarrySky> MakeStarrySkyOnSkyClock(CTuningControlListener& listener,
                                                    Ogre::SceneManager* sceneManager, TuningControl* tuning,
                                                    bool withMoon = false);
