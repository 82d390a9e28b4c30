#pragma once

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>

#include <ctime>
#include <vector>

namespace Tickerand3D
{
enum class HandKind
{
    Second = 1,
    Minute = 2,
    Hour = 3,
};

// A hand node: it turns about its own Y axis, after its orientation in the scene file.
struct ClockHand
{
    Ogre::SceneNode* node = nullptr;
    Ogre::Quaternion initialOrientation;
    HandKind kind = HandKind::Second;
};

// The clock's twelve hand nodes (each hand, its shadow and the two wheels
// of its arbor) on the local wall-clock time. The hour and minute hands
// glide; the second hand steps a sixtieth of a turn at every change of the
// second: an eased rise over 0.1 s, then a swing around the mark that dies
// away. Set up on the load thread, turned on the render thread; angles in
// radians, times in seconds of the application's clock.
class ClockHands
{
public:
    // Where the second hand stands between the step's start (0) and its
    // mark (1), the time given since the step began: 1 - cos(5 pi t) up to
    // 0.1 s, then an overshoot of up to about 12% that stays within 0.5% of
    // the mark from about 0.37 s.
    static float SecondStepProgress(float sinceStep);
    // The hour hand's turn at that local time: a twelfth of a turn an hour, gliding with the minutes.
    static float HourAngle(const std::tm& time);
    // The minute hand's turn: a sixtieth of a turn a minute, gliding with the seconds.
    static float MinuteAngle(const std::tm& time);

    // The twelve hand nodes of the scene (an engine exception when one is
    // missing) and the second hand's first step, from the previous second,
    // starting at now.
    void SetUp(Ogre::SceneManager* sceneManager, const std::tm& previousLocalTime, float now);
    // Every frame: a change of the second starts a new step from the
    // previous second; every hand node turns to its angle.
    void Update(const std::tm& localTime, const std::tm& previousLocalTime, float now);

    const std::vector<ClockHand>& Hands() const { return m_hands; }

private:
    void StartSecondStep(int previousSecond, float now);

    std::vector<ClockHand> m_hands;
    float m_secondStartTime = 0.0f;
    float m_secondFromAngle = 0.0f;
    float m_secondToAngle = 0.0f;
};
}
