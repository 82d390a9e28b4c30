#include "Town/Traffic/TrafficLight.h"

#include "Town/Traffic/Crosswalk.h"

#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>

namespace Town3D
{
namespace
{
Ogre::Entity* FindLamp(Ogre::SceneManager* sceneManager, const std::string& name)
{
    return sceneManager->hasEntity(name) ? sceneManager->getEntity(name) : nullptr;
}

void ShowLamp(Ogre::Entity* lamp, bool shown)
{
    if (lamp && lamp->getParentSceneNode())
        lamp->getParentSceneNode()->setVisible(shown, true);
}
}

TrafficLight::TrafficLight(Ogre::SceneManager* sceneManager, const std::string& carLightName,
                           const std::string& pedestrianLightName)
{
    for (Ogre::SceneNode* node : FindSceneNodes(carLightName + "_[0-9]+", nullptr, sceneManager))
    {
        const std::string& name = node->getName();
        m_carLamps.push_back({FindLamp(sceneManager, name + "_red"), FindLamp(sceneManager, name + "_yellow"),
                              FindLamp(sceneManager, name + "_green")});
    }
    for (Ogre::SceneNode* node : FindSceneNodes(pedestrianLightName + "_[0-9]+", nullptr, sceneManager))
    {
        const std::string& name = node->getName();
        m_pedestrianLamps.push_back({FindLamp(sceneManager, name + "_green"), FindLamp(sceneManager, name + "_red")});
    }
}

void TrafficLight::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    if (!tuning)
        return;
    SetTuningControl(tuning);
    const std::string red = prefix + ".RedDuration";
    const std::string green = prefix + ".GreenDuration";
    const std::string yellow = prefix + ".YellowDuration";
    GetParameter(red, m_redDuration);
    GetParameter(green, m_greenDuration);
    GetParameter(yellow, m_yellowDuration);
    AddParameterLink(red, green, yellow, [this](float redDuration, float greenDuration, float yellowDuration) {
        m_redDuration = redDuration;
        m_greenDuration = greenDuration;
        m_yellowDuration = yellowDuration;
        m_cycleTime = 0.0f;
    });
}

void TrafficLight::Update(float frameTime)
{
    const float green = m_greenDuration;
    const float yellow = m_yellowDuration;
    const float red = m_redDuration;
    const float cycle = green + red + yellow;
    // Without a cycle length the lights stay green for the cars.
    m_cycleTime = cycle > 0.0f ? std::fmod(m_cycleTime + frameTime, cycle) : 0.0f;

    int signal = Crosswalk::kSignalYellow;
    if (m_cycleTime <= green)
    {
        m_phase = kGreen;
        signal = Crosswalk::kSignalCarsGreen;
    }
    else if (m_cycleTime <= green + yellow)
    {
        m_phase = kYellow;
    }
    else if (m_cycleTime <= green + yellow + red)
    {
        m_phase = kRed;
        signal = Crosswalk::kSignalCarsRed;
    }
    else
    {
        m_phase = kOff;
    }

    for (const std::shared_ptr<Crosswalk>& crosswalk : m_governedCrosswalks)
        crosswalk->m_signal = signal;
    for (const CarLamps& lamps : m_carLamps)
    {
        ShowLamp(lamps.red, m_phase == kRed);
        ShowLamp(lamps.yellow, m_phase == kYellow);
        ShowLamp(lamps.green, m_phase == kGreen);
    }
    for (const PedestrianLamps& lamps : m_pedestrianLamps)
    {
        ShowLamp(lamps.green, m_phase == kRed);
        ShowLamp(lamps.red, m_phase != kRed);
    }
}
}
