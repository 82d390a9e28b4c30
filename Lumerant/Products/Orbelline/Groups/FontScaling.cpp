#include "Orbelline/Groups/FontScaling.h"

namespace Orbelline3D
{
namespace
{
constexpr float kTallestLinearHeight = 2160.0f;

float LinearCaptionSize(float height)
{
    return FontScaling::h1200 + (height - 1200.0f) * (FontScaling::h1200 - FontScaling::h768) / 432.0f;
}
}

float FontScaling::CaptionSize(float height)
{
    float size = height > kTallestLinearHeight
                     ? LinearCaptionSize(kTallestLinearHeight) * kTallestLinearHeight / height
                     : LinearCaptionSize(height);
    if (height <= MinHeight)
        size *= MinHeightScale;
    return size;
}

float AlphaPlaneAngles::HorizonAlpha(float g)
{
    if (g < NearAngle)
        return 1.0f;
    if (g < FarAngle)
        return 1.0f - (g - NearAngle) / (FarAngle - NearAngle);
    return 0.0f;
}
}
