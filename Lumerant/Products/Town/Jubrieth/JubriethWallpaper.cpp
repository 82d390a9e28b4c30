#include "Town/Jubrieth/JubriethWallpaper.h"

#include "Town/Jubrieth/Jubrieth.h"

JubriethWallpaper::JubriethWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                                     const std::map<std::string, std::string>& options)
    : LMScreensaver(displayName, contentFolder, options)
{
}

JubriethWallpaper::~JubriethWallpaper() = default;

bool JubriethWallpaper::CreateApplication()
{
    DeleteApplication();
    m_App = new Jubrieth();
    AddProgramResources("Base/Effects");         // the water and waterfall templates
    AddProgramResources("Base/Materials/Town");  // the halos' and impostors' materials
    return LMScreensaver::CreateApplication();
}
