#include "Tickerand/Clock/ClockHands.h"

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>
#include <regex>

namespace Tickerand3D
{
namespace
{
const char* const kHandNodes[] = {
    "Arrow_hour01", "Arrow_hour01shadow", "Wheel_hour_shad01", "Wheel_hourarrow01",
    "Arrow_min01",  "Arrow_min01shadow",  "Wheel_minarrow01",  "Wheel_minshad01",
    "Arrow_sec01",  "Arrow_sec01shadow",  "Wheel_secarrow01",  "Wheel_secshad01",
};

const float kSecondStep = 0.10471976f;      // pi / 30
const float kHourPerHour = 0.52359879f;     // pi / 6
const float kHourPerMinute = 0.0087266471f; // pi / 360
const float kMinutePerMinute = 0.10471976f; // pi / 30
const float kMinutePerSecond = 0.0017453294f; // pi / 1800
// The rise: 1 - sin(5 pi t + pi / 2) over the first tenth of a second.
const float kRiseSeconds = 0.1f;
const float kRiseRate = 15.707964f;
const float kQuarterTurn = 1.5707964f;
// The swing after it: 15 sqrt(2) radians a second, dying away at 5 sqrt(6).
const float kSwingAmplitude = 0.25f;
const float kSwingRate = 21.213203f;
const float kSwingDamping = 12.247449f;

HandKind KindOf(const std::string& kind)
{
    if (kind == "sec")
        return HandKind::Second;
    return kind == "min" ? HandKind::Minute : HandKind::Hour;
}
}

float ClockHands::SecondStepProgress(float sinceStep)
{
    if (sinceStep < kRiseSeconds)
        return 1.0f - std::sin(kRiseRate * sinceStep + kQuarterTurn);
    const float swing = sinceStep - kRiseSeconds;
    return 1.0f + kSwingAmplitude * std::sin(kSwingRate * swing) * std::exp(-kSwingDamping * swing);
}

float ClockHands::HourAngle(const std::tm& time)
{
    return static_cast<float>(time.tm_hour) * kHourPerHour + static_cast<float>(time.tm_min) * kHourPerMinute;
}

float ClockHands::MinuteAngle(const std::tm& time)
{
    return static_cast<float>(time.tm_sec) * kMinutePerSecond + static_cast<float>(time.tm_min) * kMinutePerMinute;
}

void ClockHands::SetUp(Ogre::SceneManager* sceneManager, const std::tm& previousLocalTime, float now)
{
    m_hands.clear();
    const std::regex handName(".+_(hour|min|sec).+");
    for (const char* name : kHandNodes)
    {
        Ogre::SceneNode* node = sceneManager->getSceneNode(name);
        std::cmatch match;
        if (std::regex_match(name, match, handName))
            m_hands.push_back({node, node->getOrientation(), KindOf(match[1].str())});
    }
    StartSecondStep(previousLocalTime.tm_sec, now);
}

void ClockHands::StartSecondStep(int previousSecond, float now)
{
    m_secondFromAngle = static_cast<float>(previousSecond) * kSecondStep;
    m_secondToAngle = m_secondFromAngle + kSecondStep;
    m_secondStartTime = now;
}

void ClockHands::Update(const std::tm& localTime, const std::tm& previousLocalTime, float now)
{
    // A skipped second is caught up by the next step, which starts from the
    // second before it.
    if (localTime.tm_sec != previousLocalTime.tm_sec)
        StartSecondStep(previousLocalTime.tm_sec, now);
    const float progress = SecondStepProgress(now - m_secondStartTime);
    const float second = (1.0f - progress) * m_secondFromAngle + progress * m_secondToAngle;
    const float hour = HourAngle(localTime);
    const float minute = MinuteAngle(localTime);
    for (const ClockHand& hand : m_hands)
    {
        const float angle = hand.kind == HandKind::Hour ? hour : hand.kind == HandKind::Minute ? minute : second;
        hand.node->setOrientation(hand.initialOrientation * Ogre::Quaternion(Ogre::Radian(angle), Ogre::Vector3::UNIT_Y));
    }
}
}
