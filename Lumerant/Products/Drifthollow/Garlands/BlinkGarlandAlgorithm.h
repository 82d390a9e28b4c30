#pragma once

#include "Drifthollow/Garlands/IGarlandAlgorithm.h"

namespace Drifthollow3D
{
// Neighbouring lamps alternate and swap every blink interval.
class BlinkGarlandAlgorithm : public IGarlandAlgorithm
{
public:
    void Update(float time, float dt, std::vector<GarlandLamp>& lamps) override;
    std::string GetName() const override { return "Blink"; }
    void AddToTuning(TuningControl& tuning, const std::string& stem) override;

    float blinkInterval = 1.0f;
};
}
