#pragma once

#include "Drifthollow/Garlands/GarlandLamp.h"

#include <cstdint>
#include <string>
#include <vector>

class TuningControl;

namespace Drifthollow3D
{
// A way of switching a garland's lamps on and off over the garland's time.
class IGarlandAlgorithm
{
public:
    virtual ~IGarlandAlgorithm() = default;
    // time: the garland clock; dt: this frame's step of it.
    virtual void Update(float time, float dt, std::vector<GarlandLamp>& lamps) = 0;
    virtual std::string GetName() const = 0;
    // The algorithm has just become current.
    virtual void Reset(std::vector<GarlandLamp>& lamps) {}
    // Reads the algorithm's values once from the keys under stem.
    virtual void AddToTuning(TuningControl& tuning, const std::string& stem) {}
};

// A garland value: a key the values lack is made with 0.
float ReadGarlandValue(TuningControl& tuning, const std::string& key);
// A blink interval as read, at least 0.01 s.
float ReadBlinkInterval(TuningControl& tuning, const std::string& key);
// Whole intervals in time, truncated toward zero.
int32_t WholeIntervals(float time, float interval);
}
