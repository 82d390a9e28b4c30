#include "Monuments/Base/MonumentsWallpaper.h"

#include "Monuments/Base/MonumentsBase.h"

bool MonumentsWallpaper::CreateApplication()
{
    DeleteApplication();
    m_App = MakeApplication();
    AddProgramResources("Base/Materials/Monuments");
    return LMScreensaver::CreateApplication();
}

void MonumentsWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    LMScreensaver::FillRenderWindowParams(params);
    params["values.txt"] = m_ProductKey + "_values.txt";
}
