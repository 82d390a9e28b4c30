#include "Common/Effects/Snowfall/TSnowfallParticleOptions.h"

namespace Snow
{
void TSnowfallParticleOptions::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".NumParticlePerSecond", 100.0f);
    GetParameter(prefix + ".ParticleAppearTimeTo", 0.05f);
    GetParameter(prefix + ".TopLevel", 1000.0f);
    GetParameter(prefix + ".BottomLevel", -100.0f);
    LinkSharedParameters(prefix, tuning);
    AddParameterLink(prefix + ".NumParticlePerSecond",
                     [this](float value) { particlesPerSecond = static_cast<int32_t>(value / emissionDivisor); });
    AddParameterLink(prefix + ".TopLevel", prefix + ".BottomLevel", [this](float top, float bottom) {
        topLevel = top;
        bottomLevel = bottom;
    });
}
}
