#include "Town/Quessaly/QuessalyWallpaper.h"

#include "Town/Quessaly/Quessaly.h"

QuessalyWallpaper::QuessalyWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                                     const std::map<std::string, std::string>& options)
    : LMScreensaver(displayName, contentFolder, options)
{
}

QuessalyWallpaper::~QuessalyWallpaper() = default;

bool QuessalyWallpaper::CreateApplication()
{
    DeleteApplication();
    m_App = new Quessaly();
    AddProgramResources("Base/Effects");         // the water, waterfall and ice templates
    AddProgramResources("Base/Materials/Town");  // the halos' and impostors' materials
    AddProgramResources("Effects/StarrySky");     // the stars' and the moon's materials
    return LMScreensaver::CreateApplication();
}
