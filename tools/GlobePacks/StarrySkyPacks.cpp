#include "StarrySkyPacks.h"

#include <ImageFiles.h>
#include <KitText.h>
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

// The area of a constellation on the unit sphere from its boundary ring
// (right ascension and declination in degrees), measured in the equal-area
// plane of right ascension and the sine of declination; a ring that goes
// round a pole encloses the pole's cap.
double BoundaryArea(const std::vector<std::pair<float, float>>& ring)
{
    const double radians = std::acos(-1.0) / 180.0;
    double turn = 0.0;
    double area = 0.0;
    for (size_t i = 0; i < ring.size(); ++i)
    {
        const std::pair<float, float>& from = ring[i];
        const std::pair<float, float>& to = ring[(i + 1) % ring.size()];
        const double step = std::remainder(static_cast<double>(to.first) - from.first, 360.0) * radians;
        turn += step;
        area += step * (std::sin(from.second * radians) + std::sin(to.second * radians)) / 2.0;
    }
    const double fullTurn = 360.0 * radians;
    return std::fabs(turn) > fullTurn / 2.0 ? fullTurn - std::fabs(area) : std::fabs(area);
}

std::string CaptionValues(const std::vector<FigureConstellation>& constellations)
{
    // Star names in light blue, constellation names in gold, the larger the
    // larger the constellation (the size links scale them between the
    // group's Min and Max), the sun's, the moon's and the planets' in white;
    // each at most 100 pixels high.
    const struct
    {
        const char* type;
        float minimum, maximum;
        int r, g, b;
    } groups[] = {{"Star", 0.8f, 0.8f, 170, 200, 255}, {"Constellation", 0.6f, 1.0f, 255, 210, 120},
                  {"CelestialObject", 1.0f, 1.0f, 255, 255, 255}};
    // The caption fonts' outline reaches three texels beyond each glyph,
    // inside the four texels the font writer leaves between glyphs: the
    // glyph quads grow by that much and take in nothing of their neighbours.
    std::string values = "FontPaddingX 3\nFontPaddingY 3\n";
    for (const auto& group : groups)
    {
        const std::string prefix = std::string("Objects.") + group.type;
        values += prefix + ".Scale.BaseScaleMax 100\n";
        values += prefix + ".Name.Size.Min " + std::to_string(group.minimum) + "\n";
        values += prefix + ".Name.Size.Max " + std::to_string(group.maximum) + "\n";
        const std::pair<const char*, int> channels[] = {{"r", group.r}, {"g", group.g}, {"b", group.b}};
        for (const auto& [channel, value] : channels)
            values += prefix + ".Name.ColorGeo." + channel + " " + std::to_string(value) + "\n";
    }
    double largest = 0.0;
    for (const FigureConstellation& constellation : constellations)
        largest = std::max(largest, BoundaryArea(constellation.boundary));
    for (const FigureConstellation& constellation : constellations)
    {
        std::string key = constellation.name;
        std::replace(key.begin(), key.end(), ' ', '_');
        const double size = largest > 0.0 ? std::sqrt(BoundaryArea(constellation.boundary) / largest) : 1.0;
        values += "StarrySky.Constellations." + key + ".Size " + std::to_string(size) + "\n";
    }
    return values;
}
}

bool Write(const std::string& folder, const std::string& valuesFile)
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
           StarTextureWriter::Write(folder + "/Textures/Star02.dds", 64) && WriteArtwork(folder) &&
           KitText::AppendText(folder + "/" + valuesFile, CaptionValues(sky.constellations));
}
}
