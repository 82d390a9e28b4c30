#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

namespace Town3D
{
class Crosswalk;

// One light cycle for all the town's traffic lights: green, yellow, red for
// the cars (the pedestrians' green), again green. Shows the lamps of each
// car light "<name>_<n>" ("_red", "_yellow", "_green") and pedestrian light
// ("_green", "_red") and writes the phase into the crosswalks it governs.
class TrafficLight : public CTuningControlListener
{
public:
    static constexpr int kOff = 0;
    static constexpr int kGreen = 1;
    static constexpr int kRed = 2;
    static constexpr int kYellow = 3;

    struct CarLamps
    {
        Ogre::Entity* red = nullptr;
        Ogre::Entity* yellow = nullptr;
        Ogre::Entity* green = nullptr;
    };
    struct PedestrianLamps
    {
        Ogre::Entity* green = nullptr;
        Ogre::Entity* red = nullptr;
    };

    TrafficLight(Ogre::SceneManager* sceneManager, const std::string& carLightName,
                 const std::string& pedestrianLightName);

    // "<prefix>.GreenDuration", ".YellowDuration", ".RedDuration"; a change
    // restarts the cycle in green.
    void AddToTuning(TuningControl* tuning, const std::string& prefix);
    void Update(float frameTime);

    int m_phase = kGreen;
    std::vector<std::shared_ptr<Crosswalk>> m_governedCrosswalks;
    std::vector<CarLamps> m_carLamps;
    std::vector<PedestrianLamps> m_pedestrianLamps;
    float m_cycleTime = 0.0f;
    float m_greenDuration = 10.0f;
    float m_redDuration = 5.0f;
    float m_yellowDuration = 1.0f;
};
}
