#pragma once

#include <OgrePrerequisites.h>

#include <ctime>
#include <vector>

// The hands of a scene's clocks, set to the local time: the nodes that carry
// the entities "Clock_Arrow_hour.*" and "Clock_Arrow_min.*", each turned from
// its pose in the scene file (which stands for 0:00) about its local -Z axis,
// the hour hand by h x pi/6 + m x pi/360 and the minute hand by m x pi/30 +
// s x pi/1800. The scene calls Create while it sets up and Update once per
// frame with the application's local time (BaseApplication::localTime).
// Scene thread.
class ClockHands
{
public:
    void Create(Ogre::SceneManager* sceneManager);
    void Update(const std::tm& localTime);

    const std::vector<Ogre::SceneNode*>& GetHourHands() const { return m_HourHands; }
    const std::vector<Ogre::SceneNode*>& GetMinuteHands() const { return m_MinuteHands; }

    // The angles in radians.
    static float HourAngle(const std::tm& time);
    static float MinuteAngle(const std::tm& time);

private:
    std::vector<Ogre::SceneNode*> m_HourHands;
    std::vector<Ogre::SceneNode*> m_MinuteHands;
};
