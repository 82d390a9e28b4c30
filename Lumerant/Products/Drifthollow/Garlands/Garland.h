#pragma once

#include "Drifthollow/Garlands/GarlandLamp.h"
#include "Drifthollow/Garlands/IGarlandAlgorithm.h"

#include <OgreColourValue.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TuningControl;

namespace Drifthollow3D
{
// A string of lamps on a house: one of its lighting algorithms (Default,
// Blink, RunningLights) switches the lamps, and after every algorithm length
// of garland time the next enabled one takes over. Default runs first, even
// when its values disable it. Values are read once by AddToTuning from the
// keys "<prefix>.<name>..."; missing keys read 0. Render thread after set-up.
class Garland
{
public:
    Garland(TuningControl* tuning, const std::string& name);

    // Reads the garland's and its algorithms' values once.
    void AddToTuning(const std::string& prefix);
    // The enabled algorithm after the current one, else the first enabled
    // one; Default when none is enabled.
    void SelectNextAlgorithm();
    // One frame at garland time t, dt the frame's step of it: switches the
    // algorithm when its length is over, resets a new one, runs it and
    // colours the lamps.
    void Step(float t, float dt);
    void AddLamp(Ogre::Entity* entity);

    std::vector<GarlandLamp>& GetLamps() { return m_Lamps; }
    const std::vector<GarlandLamp>& GetLamps() const { return m_Lamps; }
    IGarlandAlgorithm* GetCurrent() const { return m_Current; }
    const std::string& GetName() const { return m_Name; }
    // The algorithm of that name and whether it is enabled.
    std::pair<IGarlandAlgorithm*, bool> GetAlgorithm(const std::string& name) const;

    float litLampAmbient = 1.0f;
    float unlitLampAmbient = 0.0f;
    float algorithmLength = 1.0f;
    // Read with the other values; nothing draws with it yet.
    Ogre::ColourValue turnedOffAmbientColour = Ogre::ColourValue::White;

private:
    TuningControl* m_Tuning;
    std::string m_Name;
    std::vector<GarlandLamp> m_Lamps;
    std::vector<std::pair<std::unique_ptr<IGarlandAlgorithm>, bool>> m_Algorithms;
    IGarlandAlgorithm* m_Current = nullptr;
    bool m_Changed = true;
    float m_LastSwitch = 0.0f;
};
}
