#include "Yulemont/Yulemont/YulemontWallpaper.h"

void YulemontWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    LMScreensaver::FillRenderWindowParams(params);
    for (const char* option : {"EnableShadows", "EnableGlow", "EnableSmoke", "EnableIce", "EnableSounds"})
        params[option] = "True";
}
