#pragma once

#include <OgrePrerequisites.h>

#include <array>
#include <ctime>

namespace TheFobrique3D
{
// The watch's hands, each with a shadow object of its own: hour, minute,
// second, date (day of the month, a full turn in 31 days), weekday and the
// moon disc, turned about their local z axes from their poses in the scene
// file. Hours, minutes, date, weekday and moon follow the local wall clock;
// the second hand counts engine time from the whole second of the set-up,
// in steps of 0.2 s, and once the wall-clock second first changes it runs
// 0.05 s ahead of it. Without any of its twelve nodes the watch stands
// still. Set up on the load thread, updated on the render thread.
class WatchHands
{
public:
    // The angles in radians for the local time and the second hand's
    // seconds (0 to 60).
    struct Angles
    {
        float hour, minute, second, date, weekday, moon;
    };
    static Angles AnglesAt(const std::tm& localTime, float seconds);

    // Looks the nodes up (a missing one is logged) and starts the second
    // hand at the local time; now is the engine's time in seconds.
    void SetUp(Ogre::SceneManager* sceneManager, const std::tm& localTime, double now);
    void Update(const std::tm& localTime, double now);

    bool IsReady() const { return m_Ready; }
    // The second hand's seconds at engine time now.
    float SecondsAt(double now) const;

private:
    enum Hand
    {
        HourHand,
        MinuteHand,
        SecondHand,
        DateHand,
        WeekdayHand,
        HourShadow,
        MinuteShadow,
        SecondShadow,
        DateShadow,
        WeekdayShadow,
        MoonDisc,
        BalanceWheelShadow,
        HandCount
    };

    static void DrawShadowsDarkening(Ogre::SceneManager* sceneManager);

    std::array<Ogre::SceneNode*, HandCount> m_Nodes{};
    bool m_Ready = false;
    double m_ReferenceTime = 0.0;
    float m_SecondsOfDayAtStart = 0.0f;
    bool m_SecondSynchronised = false;
    int m_StartSecond = 0;
};
}
