#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <string>

namespace Nightharrow3D
{
// The inner glow of a figure that lights up while it looks at the camera:
// the ignition ramp waits IgnitionDelay seconds after a turn starts (its
// value negative), fades in over IgnitionDuration (0..1), stays lit (above
// 1) and fades out over IgnitionDuration when the figure turns back (a
// duration of 0 or below switches at once). The
// owning action moves the ramp and hands its value to ApplyAmbient. Render
// thread; the keys are registered on the load thread.
class AmbientModifier : public CTuningControlListener
{
public:
    AmbientModifier();

    // The glow at the level (below 0 dark, 1 and above fully lit).
    virtual void ApplyAmbient(float level) = 0;
    // ".MinAmbient", ".IgnitionDelay" and ".IgnitionDuration" under the prefix.
    void AddToTuning(TuningControl* tuning, const std::string& prefix);

    float GetMinAmbient() const { return m_MinAmbient; }
    float GetIgnitionDelay() const { return m_IgnitionDelay; }
    float GetIgnitionDuration() const { return m_IgnitionDuration; }

protected:
    // Rates of a ramp within this of 0 count as standing still.
    static constexpr float kStill = 1.1920929e-7f;
    // The fade of a glow tuned to take no time (or less) takes this long, in seconds.
    static constexpr float kShortestFade = 0.001f;

    // Dark and at rest.
    void Extinguish();
    // Waits the delay, then fades in.
    void Ignite();
    // Fades out from where the glow is (at most fully lit).
    void FadeOut();
    // The ramp brought up to now.
    float ReadIgnition();
    // IgnitionDuration, at least kShortestFade.
    float FadeTime() const;
    float IgnitionRate() const { return m_Ignition.speed; }

    float m_MinAmbient = 0.1f;
    float m_IgnitionDuration = 0.5f;
    float m_IgnitionDelay = 1.5f;
    LocalClock m_Ignition;
};
}
