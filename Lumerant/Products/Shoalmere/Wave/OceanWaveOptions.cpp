#include "Shoalmere/Wave/OceanWaveOptions.h"

namespace Shoalmere3D
{
void OceanWaveOptions::AddToTuningControl(const std::string& prefix, TuningControl& tuning)
{
    SetTuningControl(&tuning);
    const auto link = [this, &prefix](const char* key, float& value) {
        AddParameterLink(prefix + key, [&value](float v) { value = v; });
    };
    const auto linkFlag = [this, &prefix](const char* key, bool& flag) {
        AddParameterLink(prefix + key, [&flag](float v) { flag = v > 0.5f; });
    };
    link("LifeTimeMin", lifeTimeMin);
    link("LifeTimeMax", lifeTimeMax);
    link("MoveSpeedMin", moveSpeedMin);
    link("MoveSpeedMax", moveSpeedMax);
    link("StartScaleMin", startScaleMin);
    link("StartScaleMax", startScaleMax);
    link("ScaleSpeedMin", scaleSpeedMin);
    link("ScaleSpeedMax", scaleSpeedMax);
    link("PositionOffsetX", positionOffsetX);
    link("PositionOffsetYMin", positionOffsetYMin);
    link("PositionOffsetYMax", positionOffsetYMax);
    link("NumPerSeconds", numPerSeconds);
    GetParameter(prefix + "ScaleSpeedY", 1.0f);
    link("ScaleSpeedY", scaleSpeedY);
    link("RotationSpeed", rotationSpeed);
    linkFlag("RotateAtStart", rotateAtStart);
    linkFlag("UseBackCycle", useBackCycle);
    GetParameter(prefix + "DistanceScaleFactor", 5000.0f);
    link("DistanceScaleFactor", distanceScaleFactor);
}
}
