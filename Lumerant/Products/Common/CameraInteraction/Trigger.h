#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgrePrerequisites.h>

#include <nlohmann/json_fwd.hpp>

#include <string>

// One condition of an interactive object with the timing and chance that all
// kinds share: after each Reset it waits "interval" seconds before its first
// check; "check_once" allows one check per Reset; a true result counts with
// "probability" percent, rolled once per spell in which the test holds;
// "invert" negates the test. The base's test is always false. Render thread.
namespace CameraInteractionSystem
{
class Trigger : public CTuningControlListener
{
public:
    explicit Trigger(const nlohmann::json& object);
    ~Trigger() override;

    // The raw test for the camera of the last camera change (may be null).
    virtual bool Check(Ogre::Camera* camera, bool active);
    // Waits the interval again and forgets the check and the roll.
    virtual void Reset();
    // ".Interval" and ".Probability" under the prefix.
    virtual void AddToTuning(TuningControl* tuning, const std::string& prefix);

    // The trigger's value in one evaluation: advances its clock, checks when
    // it may and rolls the probability while active.
    bool Evaluate(Ogre::Camera* camera, bool active, bool skipProbabilityChecks);

    float GetProbability() const { return m_Probability; }
    float GetInterval() const { return m_Interval; }

private:
    bool Roll(bool skipProbabilityChecks) const;

    float m_Interval = 0.0f;
    // Counts up from -interval after a Reset; checks start at 0.
    LocalClock m_Ramp;
    float m_Probability = 1.0f;
    bool m_CheckOnce = false;
    bool m_Checked = false;
    bool m_Rolled = false;
    bool m_RollResult = false;
    bool m_Invert = false;
};
}
