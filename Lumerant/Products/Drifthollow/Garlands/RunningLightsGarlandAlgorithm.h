#pragma once

#include "Drifthollow/Garlands/IGarlandAlgorithm.h"

namespace Drifthollow3D
{
// A pattern of turnedOn lit and turnedOff dark lamps that moves one lamp
// toward the higher lamp numbers every blink interval.
class RunningLightsGarlandAlgorithm : public IGarlandAlgorithm
{
public:
    void Update(float time, float dt, std::vector<GarlandLamp>& lamps) override;
    std::string GetName() const override { return "RunningLights"; }
    void AddToTuning(TuningControl& tuning, const std::string& stem) override;

    float blinkInterval = 0.01f;
    int turnedOn = 1;
    int turnedOff = 1;
};
}
