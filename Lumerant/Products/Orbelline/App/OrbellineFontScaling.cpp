// The globe's caption sizes: the sizes for the window height come from
// tuning, the user's font size scales them.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Groups/FontScaling.h"

namespace Orbelline3D
{
void COrbelline::LoadFontScalingParameters()
{
    FontScaling::h1200 = tuning.GetParameter("FontScaling.h1200", 72.0f).Value;
    FontScaling::h768 = tuning.GetParameter("FontScaling.h768", 92.0f).Value;
    FontScaling::BaseScaleMaxWindowHeightFactor =
        tuning.GetParameter("FontScaling.BaseScaleMax_WindowHeightFactor", 0.0f).Value;
    FontScaling::MinHeightScale = tuning.GetParameter("FontScaling.MinHeightScale", 1.2f).Value;
    FontScaling::MinHeight = tuning.GetParameter("FontScaling.MinHeight", 1200.0f).Value;
}

void COrbelline::SetFontScale(float setting)
{
    float smallest = tuning.GetParameter("FontScaling.CustomFontScaleMin", 0.75f).Value;
    float largest = tuning.GetParameter("FontScaling.CustomFontScaleMax", 1.25f).Value;
    // A phone without its own range takes the desktop's.
    if (isPhone)
    {
        smallest = tuning.GetParameter("FontScaling.CustomFontScaleMiniPhone", smallest).Value;
        largest = tuning.GetParameter("FontScaling.CustomFontScaleMaxiPhone", largest).Value;
    }
    fontScale = (1.0f - setting) * smallest + setting * largest;
    FontScaling::FontSizeFactor = fontScale;
    LoadFontScalingParameters();
    cameraChanged = true;
    captionsDirty = true;
}
}
