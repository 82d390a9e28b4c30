#include "Drifthollow/Drifthollow/DrifthollowWallpaper.h"

void DrifthollowWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    LMScreensaver::FillRenderWindowParams(params);
    params["HardwareGroup"] = "1";
    params["EnableBoids"] = "False";
    for (const char* option : {"EnableShadows", "EnableGlow", "EnableSmoke", "EnableIce", "EnableFireworks"})
        params[option] = "True";
}
