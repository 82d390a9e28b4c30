#include "AstrolindPacks.h"

#include "GlobeSkyPacks.h"
#include "SkyGridPacks.h"
#include "SolarSystemPacks.h"
#include "StarrySkyPacks.h"

#include <ImageFiles.h>
#include <KitText.h>
#include <KitSounds.h>

#include <filesystem>

namespace AstrolindPacks
{
namespace
{
// The sky map's own values. The globe tour only hands its view over to the
// sky tour, which then looks out from the observer standing on the globe
// with a wide field of view; the tour's orbit only sets its clip planes
// about the sky sphere (3e8) and the space spheres beyond it. Stars down
// to magnitude 6.5 .. 8.5 by the brightness setting; planets at least a
// third of their size, which is four (Pluto five) times the globe sky's, so
// that each shows a disc of a few pixels beside the stars. The captions
// are the sky's own (StarrySkyPacks).
const char* const kSkyMapValues = R"(Camera.Orbelline.OrbitRadius 60000
Camera.Orbelline.ObjectRadius 18550
Camera.Orbelline.FOV 0.7
Camera.Orbelline.Pitch 10
Camera.Orbelline.Scale.Min 0.3
Camera.Orbelline.Scale.Mid 1
Camera.Orbelline.Scale.Max 2
Camera.StarrySky.FOV 1.1
Camera.StarrySky.OrbitRadius 280000000
Camera.StarrySky.ObjectRadius 18550
Camera.StarrySky.Scale.Min 0.5
Camera.StarrySky.Scale.Mid 1
Camera.StarrySky.Scale.Max 2
Camera.StarrySky.MinFOV 0.6
Camera.StarrySky.MaxFOV 1.6
FontScaling.h1200 72
FontScaling.h768 92
FontScaling.MinHeight 1200
FontScaling.MinHeightScale 1.2
FontScaling.CustomFontScaleMin 0.75
FontScaling.CustomFontScaleMax 1.25
StarrySky.Stars.StarrySkyMode.MinVisibleMagnitudeMin 6.5
StarrySky.Stars.StarrySkyMode.MinVisibleMagnitudeMax 8.5
StarrySky.Planets.ScaleAnimationMin 0.35
StarrySky.Planets.Mercury.size 4
StarrySky.Planets.Venus.size 4
StarrySky.Planets.Mars.size 4
StarrySky.Planets.Jupiter.size 4
StarrySky.Planets.Saturn.size 4
StarrySky.Planets.Uranus.size 4
StarrySky.Planets.Neptune.size 4
StarrySky.Planets.Pluto.size 5
StarrySky.Planets.ShiftScaleAnimationMin 0.35
StarrySky.Planets.ScaleAnimationMinMoon 0.5
StarrySky.Planets.ShiftScaleAnimationMinMoon 0.5
)";

// The lens flares along the line from the sun through the picture's
// centre: a few soft discs and rings, small and faint beside the sun.
std::string FlareValues()
{
    const struct
    {
        float size;
        float position;
        float alpha;
    } flares[SolarSystemPacks::kFlareCount] = {
        {60, 0.1f, 0.25f}, {24, 0.2f, 0.3f},  {40, 0.3f, 0.2f},  {18, 0.4f, 0.3f}, {70, 0.5f, 0.12f},
        {30, 0.6f, 0.2f},  {14, 0.7f, 0.35f}, {50, 0.8f, 0.15f}, {22, 0.9f, 0.25f}, {90, 1.0f, 0.1f},
        {34, 1.1f, 0.18f}, {16, 1.2f, 0.3f},  {56, 1.3f, 0.12f}, {26, 1.4f, 0.2f}, {44, 1.5f, 0.14f},
        {12, 1.6f, 0.3f},  {80, 1.7f, 0.08f}};
    std::string values;
    for (int i = 0; i < SolarSystemPacks::kFlareCount; ++i)
    {
        const std::string prefix = KitText::Numbered("Sun.LensFlares.Flare%02d.", i);
        values += prefix + "Size " + std::to_string(flares[i].size) + "\n" + prefix + "Position " +
                  std::to_string(flares[i].position) + "\n" + prefix + "Alpha " + std::to_string(flares[i].alpha) + "\n";
    }
    return values;
}

// The space spheres' backdrop: deep night blue with a faint grain of
// unresolved stars, so the catalogue's stars stand out.
bool WriteSpaceBackdrop(const std::string& path)
{
    RgbaImage image = BlankImage(256, 256, 0);
    uint32_t seed = 2024u;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            seed = seed * 1103515245u + 12345u;
            const float grain = static_cast<float>((seed >> 16) & 0xFF) / 255.0f;
            const float speck = grain > 0.985f ? 0.25f : 0.0f;
            PutPixel(image, x, y, 0.01f + speck, 0.015f + speck, 0.05f + speck);
        }
    return WritePng(path, image);
}

bool MakeFolders(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Fonts", "Materials", "Sounds", "Textures/Constellations", "Textures/Fonts",
                            "Textures/Space"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return !error;
}
}

bool Write(const std::string& folder)
{
    return MakeFolders(folder) && SolarSystemPacks::Write(folder) && GlobeSkyPacks::WritePacks(folder) &&
           WriteSpaceBackdrop(folder + "/Textures/Space/Stars.png") &&
           KitText::WriteText(folder + "/Sky Map.txt",
                              std::string(SkyGridPacks::Values()) + kSkyMapValues + FlareValues()) &&
           StarrySkyPacks::Write(folder, "Sky Map.txt") &&
           // Slow music under the stars.
           KitSounds::Write(folder + "/Sounds/music01.ogg", KitSound::MusicNight, 8.0);
}
}
