#include "Lotavane/Fish/FishSettings.h"

#include <EngineLog.h>
#include <RandomGenerators.h>

#include <cstdio>

namespace Lotavane3D
{
void LogFishAssertion(unsigned int line)
{
    char text[128];
    std::snprintf(text, sizeof(text), "Error in %s, line %u", "Lumerant/Products/Lotavane/Fish", line);
    LogEngineMessage(text);
}

float FishUniform()
{
    return RandomFloat(0.0f, 1.0f);
}
}
