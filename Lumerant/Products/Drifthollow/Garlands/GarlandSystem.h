#pragma once

#include "Drifthollow/Garlands/Garland.h"

#include <LocalClock.h>

#include <OgrePrerequisites.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TuningControl;

namespace Drifthollow3D
{
// The village's garlands: the lamps "Decoration02_01", "Decoration02_02" ...
// make the first garland, "Decoration03_.." the next, up to the first
// number without a lamp 01 (Decoration01_ is no garland). They run on a
// clock of their own; each frame every garland steps and only the lit lamps
// carry the scene's glow flag. Set up on the load thread, stepped on the
// render thread.
class GarlandSystem
{
public:
    explicit GarlandSystem(TuningControl* tuning);

    // Every garland of the scene, their values read under "Garlands".
    void CreateGarlands(Ogre::SceneManager* sceneManager);
    // The garland of the lamps prefix01, prefix02 ... up to the first
    // number missing; null (nothing made) without prefix01.
    Garland* CreateGarland(Ogre::SceneManager* sceneManager, const std::string& prefix);
    // One frame: the clock advances, every garland steps; glowFlag then marks the lit lamps only.
    void Step(uint32_t glowFlag);

    const std::vector<std::unique_ptr<Garland>>& GetGarlands() const { return m_Garlands; }
    LocalClock& GetClock() { return m_Clock; }

private:
    LocalClock m_Clock;
    std::vector<std::unique_ptr<Garland>> m_Garlands;
    TuningControl* m_Tuning;
};
}
