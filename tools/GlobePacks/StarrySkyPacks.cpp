#include "StarrySkyPacks.h"

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <SkyData.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace StarrySkyPacks
{
namespace
{
// The constellations drawn as artwork, each with its own tint.
const struct Artwork
{
    const char* constellation;
    const char* texture;
    float r, g, b;
} kArtwork[] = {{"Orion", "ConArtOrion.png", 0.55f, 0.7f, 1.0f},
                {"Ursa Major", "ConArtUrsaMajor.png", 1.0f, 0.8f, 0.5f},
                {"Scorpius", "ConArtScorpius.png", 1.0f, 0.5f, 0.4f},
                {"Cygnus", "ConArtCygnus.png", 0.6f, 1.0f, 0.8f},
                {"Carina", "ConArtCarina.png", 0.8f, 0.6f, 1.0f}};

// A faint engraving: a soft halo with a ring and a few strokes across it,
// transparent at the edges so the quad's border never shows.
RgbaImage ArtworkPicture(const Artwork& art, int side, int seed)
{
    RgbaImage image = BlankImage(side, side, 0);
    const float half = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const float u = (x - half) / half;
            const float v = (y - half) / half;
            const float r = std::sqrt(u * u + v * v);
            float light = std::max(0.0f, 1.0f - r) * 0.35f;
            light += std::max(0.0f, 1.0f - std::fabs(r - 0.7f) * 25.0f) * 0.6f;
            for (int k = 0; k < 3; ++k)
            {
                const float angle = 0.9f * static_cast<float>(k + seed);
                const float distance = std::fabs(u * std::sin(angle) - v * std::cos(angle));
                if (r < 0.65f)
                    light += std::max(0.0f, 1.0f - distance * 40.0f) * 0.5f;
            }
            light = std::min(light, 1.0f) * std::max(0.0f, 1.0f - r * r * r);
            PutPixel(image, x, y, art.r * light, art.g * light, art.b * light, light);
        }
    return image;
}

// "constellations.SSS": one quad of 512 units a side in the x-y plane per
// artwork, named like its constellation, and the pictures beside it.
bool WriteArtwork(const std::string& folder)
{
    SceneFileBuilder builder;
    bool written = true;
    int seed = 0;
    for (const Artwork& art : kArtwork)
    {
        const std::string name = std::string("CON_") + art.constellation;
        builder.AddMaterial(name + "_art", {{"Diffuse", {art.texture}}});
        QuadMesh quad;
        quad.AddQuad({0, 0, 0}, {256, 0, 0}, {0, 256, 0});
        quad.AddTo(builder, name, name + "_art");
        written = written && WritePng(folder + "/Textures/" + art.texture, ArtworkPicture(art, 128, seed++));
    }
    return written && builder.Write(folder + "/constellations.SSS");
}
}

std::string CaptionValues()
{
    // Star names in light blue and a little smaller, constellation names in
    // gold and a little larger, the sun's, the moon's and the planets' in
    // white; each at most 100 pixels high.
    const struct
    {
        const char* type;
        float size;
        int r, g, b;
    } groups[] = {{"Star", 0.8f, 170, 200, 255}, {"Constellation", 1.1f, 255, 210, 120},
                  {"CelestialObject", 1.0f, 255, 255, 255}};
    std::string values;
    for (const auto& group : groups)
    {
        const std::string prefix = std::string("Objects.") + group.type;
        values += prefix + ".Scale.BaseScaleMax 100\n";
        for (const char* end : {"Min", "Max"})
            values += prefix + ".Name.Size." + end + " " + std::to_string(group.size) + "\n";
        const std::pair<const char*, int> channels[] = {{"r", group.r}, {"g", group.g}, {"b", group.b}};
        for (const auto& [channel, value] : channels)
            values += prefix + ".Name.ColorGeo." + channel + " " + std::to_string(value) + "\n";
    }
    return values;
}

bool Write(const std::string& folder)
{
    SkyData::Sky sky;
    try
    {
        sky = SkyData::ReadSky();
    }
    catch (const std::runtime_error& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    return StarCatalogueWriter::Write(folder + "/stars.bin", sky.stars) &&
           ConstellationFileWriter::Write(folder + "/constellations.bin", sky.constellations) &&
           StarTextureWriter::Write(folder + "/Textures/Star01.dds") &&
           StarTextureWriter::Write(folder + "/Textures/Star02.dds", 64) && WriteArtwork(folder);
}
}
