#include "Common/Starry Sky/StarrySkyOnSkyClock.h"

#include "Common/Effects/Astronomy/AstronomicalTime.h"
#include "Common/Starry Sky/StarrySky.h"

#include <CTuningControlListener.h>

std::unique_ptr<CStarrySky> MakeStarrySkyOnSkyClock(CTuningControlListener& listener,
                                                    Ogre::SceneManager* sceneManager, TuningControl* tuning,
                                                    bool withMoon)
{
    listener.GetParameter("StarrySky.SpeedUpFactor", 0.0f);
    listener.AddParameterLink("StarrySky.SpeedUpFactor",
                              [](float factor) { GetAstronomicalTime().timerFactor = factor; });
    auto sky = std::make_unique<CStarrySky>(sceneManager, tuning, withMoon);
    sky->Init();
    return sky;
}
