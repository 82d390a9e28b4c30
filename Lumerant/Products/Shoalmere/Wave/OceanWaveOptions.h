#pragma once

#include <CTuningControlListener.h>

#include <string>

namespace Shoalmere3D
{
// The foam parameters of one wave, linked to the tuning keys below its
// prefix (Linked values change at once; a key the values file lacks reads 0,
// "ScaleSpeedY" 1 and "DistanceScaleFactor" 5000). Times are seconds,
// distances scene units, angles radians.
class OceanWaveOptions : public CTuningControlListener
{
public:
    void AddToTuningControl(const std::string& prefix, TuningControl& tuning);

    float lifeTimeMin = 0.0f;
    float lifeTimeMax = 0.0f;
    float moveSpeedMin = 0.0f;
    float moveSpeedMax = 0.0f;
    float startScaleMin = 0.0f;
    float startScaleMax = 0.0f;
    float scaleSpeedMin = 0.0f;
    float scaleSpeedMax = 0.0f;
    // Half the width of the random X offset at spawn.
    float positionOffsetX = 0.0f;
    float positionOffsetYMin = 0.0f;
    float positionOffsetYMax = 0.0f;
    // Pieces per second of wave time while the wave falls.
    float numPerSeconds = 0.0f;
    // The factor of the growth along Y.
    float scaleSpeedY = 1.0f;
    // Half the width of the random turning speed.
    float rotationSpeed = 0.0f;
    bool rotateAtStart = false;
    // The drift slides back toward the end of a piece's life.
    bool useBackCycle = false;
    // Pieces grow by exp(distance / this) with their spawn point's distance from the reference dummy.
    float distanceScaleFactor = 5000.0f;
};
}
