#include "GlobeKitWriter.h"

#include "EarthMaps.h"
#include "MapPng.h"
#include "RegionImage.h"
#include "GlobeShadingKit.h"
#include "NavigationImages.h"
#include "GlobeSkyPacks.h"
#include "OrbellinePackWriter.h"
#include "PathCaptionPacks.h"
#include "GrassPacks.h"
#include "HighlightPacks.h"
#include "MarvessaPacks.h"

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <KitSounds.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{
using F = SceneFileBuilder;

// The edition modes' zoom maps: one spot each, Marvessa's at its landmarks.
std::vector<GlobeSkyPacks::ModeZoomMap> ModeZoomMaps()
{
    return {{"Ondrelle", {{48.0f, 2.0f}}},   {"Marvessa", MarvessaPacks::LandmarkPlaces()},
            {"Civitane", {{40.0f, -74.0f}}}, {"Faunelle", {{-2.0f, 35.0f}}},
            {"Florique", {{-15.0f, -60.0f}}}};
}

// The day map, equirectangular (u east from -180, v from the north pole):
// the Earth's day colours.
bool WriteDayMap(const std::string& path)
{
    const EarthMaps* maps = EarthMaps::Shared();
    return maps && MapPng::Write(path, RegionImage::WholeEarth(1024, 512, [maps](float longitude, float latitude) {
                                     const std::array<float, 3> day = maps->Day(longitude, latitude);
                                     return std::array<float, 4>{day[0], day[1], day[2], 1.0f};
                                 }));
}

// The stars behind the globe: sparse points of several brightnesses on black.
bool WriteStars(const std::string& path)
{
    RgbaImage image = BlankImage(256, 256, 0);
    uint32_t seed = 12345u;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            PutPixel(image, x, y, 0.0f, 0.0f, 0.02f);
    for (int star = 0; star < 300; ++star)
    {
        const int x = static_cast<int>(next() % 256);
        const int y = static_cast<int>(next() % 256);
        const float brightness = 0.3f + static_cast<float>(next() % 70) / 100.0f;
        PutPixel(image, x, y, brightness, brightness, brightness * 0.95f + 0.05f);
    }
    return WritePng(path, image);
}

void AddGlobe(SceneFileBuilder& builder)
{
    QuadMesh globe;
    globe.AddSphere(GlobeKit::kGlobeRadius, 24, 48);
    globe.AddTo(builder, "Globe", "OrbellineLite/Globe");
}

bool WriteGlobePack(const std::string& path)
{
    SceneFileBuilder builder;
    AddGlobe(builder);
    return builder.Write(path);
}

// The test globe: the globe and a marker standing on it at 0 N 0 E, under a
// node of its own.
bool WriteTestGlobePack(const std::string& path)
{
    SceneFileBuilder builder;
    AddGlobe(builder);
    builder.AddNode("Markers", "", F::Identity());
    QuadMesh marker;
    marker.AddBox({0, 0, 0}, {20, 20, 20});
    marker.AddTo(builder, "Marker_Greenwich", "OrbellineLite/Marker",
                 F::Translation(GlobeKit::kGlobeRadius + 20, 0, 0), "Markers");
    return builder.Write(path);
}

// The globe's tuning values: the autoview camera's orbit and zoom range,
// the globe's radius and the distance fog of the globe at each zoom. From
// the orbit the globe spans 18 degrees from straight down at zoom 0, 8.5 at
// zoom -0.5 and 2 at zoom -1: the tour's pitch (10 degrees, falling to 0 at
// zoom -1) keeps the picture's centre on the globe at every zoom. Captions
// fade out towards the limb (1 - |cos| of the angle between the place's
// direction and the line of sight from 0.75 to 0.9); the keys pan about 14
// degrees a second at the middle zoom, zoom about 1.6 times a second and
// turn the view about 45 degrees a second.
const char* const kGlobeKitWriterValues = R"(Camera.Orbelline.OrbitRadius 60000
Camera.Orbelline.ObjectRadius 18600
Camera.Orbelline.FOV 0.7
Camera.Orbelline.Pitch 10
Camera.Orbelline.MinScalePitch 0
Camera.Orbelline.Scale.Min 0.3
Camera.Orbelline.Scale.Mid 1
Camera.Orbelline.Scale.Max 2
OrbellineRadius 18600
HeightReductionFactor 0.3
Objects.AlphaPlane.NearAngle 0.75
Objects.AlphaPlane.FarAngle 0.9
UI.Keyboard.MoveSpeed 1000
UI.Keyboard.ScaleSpeed 0.5
UI.Keyboard.RotationSpeed 0.8
Water.Scale_Min.Specular.Level 0.35
Water.Scale_Mid.Specular.Level 0.35
Water.Scale_Max.Specular.Level 0.35
Fog.Default.Color.r 150
Fog.Default.Color.g 185
Fog.Default.Color.b 235
Fog.Default.Orbelline.MinStart 30000
Fog.Default.Orbelline.MinEnd 90000
Fog.Default.Orbelline.MidStart 45000
Fog.Default.Orbelline.MidEnd 120000
Fog.Default.Orbelline.MaxStart 70000
Fog.Default.Orbelline.MaxEnd 160000
Fog.Scattering.Orbelline.MinStart 30000
Fog.Scattering.Orbelline.MinEnd 90000
Fog.Scattering.Orbelline.MidStart 45000
Fog.Scattering.Orbelline.MidEnd 120000
Fog.Scattering.Orbelline.MaxStart 70000
Fog.Scattering.Orbelline.MaxEnd 160000
)";

bool GlobeKitWriterWriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

// Each edition mode's values file: its fog, nearer than the globe's, the
// deeper its objects stand in the view.
bool WriteModeValues(const std::string& folder)
{
    bool written = true;
    float start = 20000.0f;
    for (const GlobeSkyPacks::ModeZoomMap& map : ModeZoomMaps())
    {
        std::string text;
        for (const char* level : {"Min", "Mid", "Max"})
        {
            const std::string key = std::string("Fog.Default.") + map.mode + "." + level;
            text += key + "Start " + std::to_string(static_cast<int>(start)) + "\n";
            text += key + "End " + std::to_string(static_cast<int>(start * 3)) + "\n";
            start += 5000.0f;
        }
        written = written && GlobeKitWriterWriteText(folder + "/" + map.mode + ".txt", text);
    }
    return written;
}

bool WriteMusic(const std::string& path)
{
    return KitSounds::Write(path, KitSound::MusicSea, 8.0);
}

bool MakeFolders(const std::string& folder, std::initializer_list<const char*> subfolders)
{
    std::error_code error;
    for (const char* sub : subfolders)
        std::filesystem::create_directories(folder + "/" + sub, error);
    return !error;
}
}

namespace GlobeKit
{
bool Write(const std::string& folder)
{
    return MakeFolders(folder, {"Materials", "Textures/Space", "Sounds", "Fonts"}) &&
           WriteGlobePack(folder + "/Globe.SSS") && WriteDayMap(folder + "/Textures/GlobeDay.png") &&
           WriteStars(folder + "/Textures/Space/Stars.png") &&
           OrbellinePack::WriteGlobe(folder + "/orbelline.SSS", false) &&
           OrbellinePack::WriteGlobe(folder + "/orbelline_low.SSS", true) &&
           OrbellinePack::WriteTextures(folder + "/Textures") && GlobeSkyPacks::WritePacks(folder) &&
           GlobeSkyPacks::WriteTextures(folder + "/Textures", ModeZoomMaps()) &&
           GlobeKitWriterWriteText(folder + "/values.txt", kGlobeKitWriterValues) && WriteModeValues(folder) &&
           WriteMusic(folder + "/Sounds/music01.ogg") && GlobeShadingKit::Write(folder) &&
           NavigationImages::Write(folder + "/Textures") &&
           PathCaptionPacks::WriteLakesTest(folder + "/LakesTest.SSS") && PathCaptionPacks::WriteSplineGroups(folder) &&
           HighlightPacks::Write(folder) && GrassPacks::Write(folder);
}

bool WriteTestContent(const std::string& folder)
{
    // The globe's materials and textures come from the globe's content.
    return WriteTestGlobePack(folder + "/TestGlobe.SSS") &&
           GlobeShadingKit::WriteTestPack(folder + "/GlobeShadingTest.SSS");
}
}
