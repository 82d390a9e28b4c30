#pragma once

#include "Drifthollow/Garlands/IGarlandAlgorithm.h"

namespace Drifthollow3D
{
// Lamps flip at random: each with the chance dt x blink probability per
// frame; a reset lights each lamp with the chance one half.
class DefaultGarlandAlgorithm : public IGarlandAlgorithm
{
public:
    void Update(float time, float dt, std::vector<GarlandLamp>& lamps) override;
    std::string GetName() const override { return "Default"; }
    void Reset(std::vector<GarlandLamp>& lamps) override;
    void AddToTuning(TuningControl& tuning, const std::string& stem) override;

    float blinkProbability = 0.1f;
};
}
