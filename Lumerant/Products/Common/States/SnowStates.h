#pragma once

#include "Common/States/CFloatParamStateItem.h"
#include "Common/States/CStateController.h"

#include <CTuningControlListener.h>

#include <functional>

// Weather that comes and goes: a state controller with the states "Snow" and
// "NoSnow" below "States." (held "States.States.<name>.Time" seconds, 20 by
// default, the first hold half as long, crossed in "States.TransitionTime")
// turned into one snow amount s, 1 while it snows and 0 while it is clear,
// and the snowfall rate that follows it: trunc(trunc(snow x s + noSnow x
// (1 - s)) / rateDivisor) flakes a second from
// "Snowfall.NumParticlesPerSecondSnow" (500) and "...NoSnow" (0). The scene
// calls Create while it sets up (the controller picks its first state at
// random there) and Update once per frame on the render thread.
class SnowStates : public CTuningControlListener
{
public:
    // Told the snow amount on every state and every step of a blend.
    using AmountSetter = std::function<void(float)>;
    // Told the rate whenever the amount or a rate parameter changes.
    using RateSetter = std::function<void(int)>;

    void Create(TuningControl* tuning, AmountSetter amountSetter, RateSetter rateSetter);
    void Update() { m_Controller.Update(); }

    float GetSnowAmount() const { return m_SnowAmount; }
    int GetRate() const { return m_Rate; }
    const CStateController& GetController() const { return m_Controller; }

    // The snowfall's rate divisor, set before Create.
    float rateDivisor = 1.0f;

private:
    void SetSnowAmount(float amount);
    void UpdateRate();

    CStateController m_Controller;
    CFloatParamStateItem m_Item;
    AmountSetter m_AmountSetter;
    RateSetter m_RateSetter;
    float m_SnowAmount = 0.0f;
    int m_SnowRate = 0;
    int m_NoSnowRate = 0;
    int m_Rate = 0;
};
