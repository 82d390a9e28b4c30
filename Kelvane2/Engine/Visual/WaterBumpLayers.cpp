#include "WaterBumpLayers.h"

#include "SetNamedConstantIfExists.h"

#include <CTuningControlListener.h>
#include <util.h>

namespace
{
const char* const kSpeedNames[3][2] = {{"Displ_X", "Displ_Y"}, {"Displ_2X", "Displ_2Y"}, {"Displ_3X", "Displ_3Y"}};
}

void WaterBumpLayers::AddToTuning(CTuningControlListener& listener, const std::string& bumpPrefix, float speedDefault)
{
    for (const auto& layerNames : kSpeedNames)
    {
        for (const char* name : layerNames)
            listener.GetParameter(bumpPrefix + name, speedDefault);
    }
    for (int k = 0; k < 3; ++k)
    {
        Ogre::Vector2& speed = m_Layers[k].speed;
        listener.AddParameterLink(bumpPrefix + kSpeedNames[k][0], [&speed](float x) { speed.x = x; });
        listener.AddParameterLink(bumpPrefix + kSpeedNames[k][1], [&speed](float y) { speed.y = y; });
    }
}

void WaterBumpLayers::Advance(float seconds)
{
    for (Layer& layer : m_Layers)
        layer.offset += layer.speed * seconds;
}

void WaterBumpLayers::SetConstants(const Ogre::GpuProgramParametersSharedPtr& vertexParameters) const
{
    for (int k = 0; k < 3; ++k)
    {
        SetNamedConstantIfExists(vertexParameters, FormatString("bumpDispl%i", k + 1),
                                 Ogre::Vector4(m_Layers[k].offset.x, m_Layers[k].offset.y, 0.0f, 0.0f));
    }
}
