#pragma once

#include "Common/Modifiers/TRotationObject.h"

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <vector>

// The turning rotors of a scene (mill sails, wind wheels): every "Rotor.*"
// node, each linked to "RotationObjects." + its tuning name + "_speed",
// "_speedChangeFreq" and "_speedMaxDelta" (degrees, stored as radians; a
// rotor starts at 20 degrees a second). Per frame each rotor turns by
// (PerlinNoise(tf, tf, tf) x maxSpeedChange + speed) x the frame time about
// its local -Z, t being one clock the set advances once per frame and f the
// rotor's frequency. The scene calls Create while it sets up and Update once
// per frame on the render thread.
class RotorSet : public CTuningControlListener
{
public:
    enum class Naming
    {
        // A rotor is tuned by its whole node name.
        WholeName,
        // By its name up to the first "_": "Rotor01_a" and "Rotor01_b" share "Rotor01".
        UpToUnderscore,
    };

    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning, Naming naming = Naming::WholeName);
    // Turns every rotor by the engine clock's frame time.
    void Update();

    const std::vector<TRotationObject>& GetRotors() const { return m_Rotors; }
    // Seconds of the rotors' clock.
    float GetTime() const { return m_Clock.elapsed; }

private:
    LocalClock m_Clock;
    std::vector<TRotationObject> m_Rotors;
};
