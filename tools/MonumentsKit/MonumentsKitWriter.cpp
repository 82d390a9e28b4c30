#include "MonumentsKitWriter.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <KitText.h>
#include <QuadMesh.h>
#include <ShapeMesh.h>
#include <KitSounds.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>
#include <StarrySkySceneWriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using Vec = ShapeMesh::Vec;
using Rgba = std::array<float, 4>;

constexpr float kPi = 3.14159265f;
const Vec kUp = {0, 0, 1};

// The temple stands on its rock in the middle of the view, the obelisk to its
// left and the ring of standing stones to its right.
const Vec kTemple = {0, 1500, 0};
const Vec kObelisk = {-1500, 1100, 0};
const Vec kStoneRing = {1900, 900, 0};

// The three views of the landscape, from the front and from either side.
struct View
{
    Vec eye;
    Vec target;
};
const View kViews[] = {{{0, -3200, 420}, {0, 2000, 520}},
                       {{-2600, -1600, 300}, {400, 1400, 450}},
                       {{2800, -1200, 260}, {600, 1500, 420}}};

// A picture of side x side pixels from a colour per point (u, v in 0..1).
RgbaImage Paint(int width, int height, const std::function<Rgba(float, float)>& colour)
{
    RgbaImage image = BlankImage(width, height, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const Rgba c = colour((x + 0.5f) / width, (y + 0.5f) / height);
            PutPixel(image, x, y, c[0], c[1], c[2], c[3]);
        }
    return image;
}

// A repeatable grain in 0..1.
float Grain(int x, int y)
{
    const unsigned n = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    return static_cast<float>((n ^ (n >> 13)) * 1274126177u >> 8 & 0xFFFF) / 65535.0f;
}

float Mix(float a, float b, float t)
{
    return a + (b - a) * t;
}

// A frustum of a square pyramid: base half side, top half side, height; or a pointed pyramid with top 0.
void AddTaperedBlock(ShapeMesh& mesh, const Vec& base, float baseHalf, float topHalf, float height)
{
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const Vec outwards[4] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    for (int side = 0; side < 4; ++side)
    {
        const float* a = signs[side];
        const float* b = signs[(side + 1) % 4];
        const Vec lean = {outwards[side][0], outwards[side][1], (baseHalf - topHalf) / height};
        const uint32_t p0 = mesh.AddVertex({base[0] + a[0] * baseHalf, base[1] + a[1] * baseHalf, base[2]}, lean, 0, 1);
        const uint32_t p1 = mesh.AddVertex({base[0] + b[0] * baseHalf, base[1] + b[1] * baseHalf, base[2]}, lean, 1, 1);
        const uint32_t p2 = mesh.AddVertex({base[0] + b[0] * topHalf, base[1] + b[1] * topHalf, base[2] + height}, lean,
                                           1, 0);
        const uint32_t p3 = mesh.AddVertex({base[0] + a[0] * topHalf, base[1] + a[1] * topHalf, base[2] + height}, lean,
                                           0, 0);
        mesh.AddQuad(p0, p1, p2, p3, lean);
    }
    if (topHalf > 0.0f)
        mesh.AddBox({base[0], base[1], base[2] + height}, {topHalf, topHalf, 0.5f});
}

ShapeMesh Temple()
{
    ShapeMesh temple;
    const float x = kTemple[0];
    const float y = kTemple[1];
    // Three steps, then two rows of six columns, the beams and the gabled roof.
    temple.AddBox({x, y, 130}, {560, 340, 30});
    temple.AddBox({x, y, 180}, {520, 300, 20});
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i)
        {
            const float cx = x - 450 + i * 180.0f;
            const float cy = y + (row == 0 ? -240.0f : 240.0f);
            temple.AddBox({cx, cy, 420}, {34, 34, 220});
            temple.AddBox({cx, cy, 210}, {48, 48, 10});
            temple.AddBox({cx, cy, 650}, {48, 48, 10});
        }
    temple.AddBox({x, y, 690}, {540, 310, 30});
    const float eave = 720;
    const float ridge = 860;
    for (float side : {-1.0f, 1.0f})
    {
        const Vec outward = {0, side * 0.5f, 1};
        const uint32_t a = temple.AddVertex({x - 560, y + side * 330, eave}, outward, 0, 1);
        const uint32_t b = temple.AddVertex({x + 560, y + side * 330, eave}, outward, 1, 1);
        const uint32_t c = temple.AddVertex({x + 560, y, ridge}, outward, 1, 0);
        const uint32_t d = temple.AddVertex({x - 560, y, ridge}, outward, 0, 0);
        temple.AddQuad(a, b, c, d, outward);
    }
    for (float end : {-1.0f, 1.0f})
    {
        const Vec outward = {end, 0, 0};
        const uint32_t a = temple.AddVertex({x + end * 560, y - 330, eave}, outward, 0, 1);
        const uint32_t b = temple.AddVertex({x + end * 560, y + 330, eave}, outward, 1, 1);
        const uint32_t c = temple.AddVertex({x + end * 560, y, ridge}, outward, 0.5f, 0);
        temple.AddTriangle(a, b, c, outward);
    }
    return temple;
}

ShapeMesh Obelisk()
{
    ShapeMesh obelisk;
    obelisk.AddBox({kObelisk[0], kObelisk[1], 40}, {170, 170, 40});
    AddTaperedBlock(obelisk, {kObelisk[0], kObelisk[1], 80}, 85, 55, 1150);
    AddTaperedBlock(obelisk, {kObelisk[0], kObelisk[1], 1230}, 55, 0, 110);
    return obelisk;
}

// The landscape of every scene: ground, hills, rock, monuments, mountains and
// cameras; the views are named from the first of them on, so a scene may open
// on another one.
void AddLandscape(F& builder, int firstView = 0)
{
    builder.AddMaterial("Lightmap", {{"Diffuse", {"Ground.png"}}, {"Light", {"GroundLight.png"}}});
    builder.AddMaterial("Stone", {{"Diffuse", {"Stone.png"}}});

    QuadMesh ground;
    ground.AddQuad({0, 9000, 0}, {32000, 0, 0}, {0, 32000, 0});
    ground.AddTo(builder, "Object01", "Lightmap");

    ShapeMesh hills;
    AddTaperedBlock(hills, {-5200, 5200, -10}, 2600, 700, 520);
    AddTaperedBlock(hills, {5600, 6800, -10}, 3000, 900, 680);
    hills.AddTo(builder, "Object02", "Lightmap");

    ShapeMesh rock;
    AddTaperedBlock(rock, {kTemple[0], kTemple[1], -20}, 900, 640, 120);
    rock.AddTo(builder, "Object03", "RockTiled");

    Temple().AddTo(builder, "Temple01", "Stone");
    Obelisk().AddTo(builder, "Obelisk01", "Material");
    for (int i = 0; i < 9; ++i)
    {
        ShapeMesh stone;
        const float a = 2.0f * kPi * static_cast<float>(i) / 9.0f;
        const float height = 150.0f + 40.0f * static_cast<float>(i % 3);
        stone.AddBox({kStoneRing[0] + 480 * std::cos(a), kStoneRing[1] + 480 * std::sin(a), height},
                     {55, 55, height});
        stone.AddTo(builder, Numbered("Standing%02d", i + 1), "Stone");
    }

    // Two ridges far behind, the second a little further and higher.
    for (int m = 0; m < 2; ++m)
    {
        ShapeMesh ridge;
        const float y = m == 0 ? 36000.0f : 42000.0f;
        const float left = m == 0 ? -52000.0f : -6000.0f;
        const int steps = 20;
        for (int i = 0; i < steps; ++i)
        {
            const float x0 = left + i * 2900.0f;
            const float x1 = x0 + 2900.0f;
            const auto peak = [m](int k) {
                return 2600.0f + 2400.0f * std::fabs(std::sin(k * 0.9f + m)) + 1500.0f * Grain(k, m);
            };
            const Vec outward = {0, -1, 0.4f};
            const uint32_t a = ridge.AddVertex({x0, y, -300}, outward, i / float(steps), 1);
            const uint32_t b = ridge.AddVertex({x1, y, -300}, outward, (i + 1) / float(steps), 1);
            const uint32_t c = ridge.AddVertex({x1, y + 3000, peak(i + 1) + m * 1500}, outward, (i + 1) / float(steps), 0);
            const uint32_t d = ridge.AddVertex({x0, y + 3000, peak(i) + m * 1500}, outward, i / float(steps), 0);
            ridge.AddQuad(a, b, c, d, outward);
        }
        ridge.AddTo(builder, Numbered("Mountain%02d", m + 1), "Mountain");
    }

    // The far plane lies beyond the moon and the planets of the night sky
    // (their sphere has a radius of 3e8).
    const auto lens = F::Perspective(0.75f, 16.0f / 9.0f, 50.0f, 1.0e9f);
    for (int i = 0; i < 3; ++i)
    {
        const View& view = kViews[(firstView + i) % 3];
        builder.AddCamera(Numbered("Camera%02d_s_20", i + 1), "", F::LookingAt(view.eye, view.target), lens);
    }
}

// The day: the dome of the sky and the sun over the mountains.
bool WriteDayPack(const std::string& path)
{
    F builder;
    AddLandscape(builder);
    QuadMesh dome;
    dome.AddSphere(90000, 12, 24);
    dome.AddTo(builder, "SkyGradient", "SkyGradient");

    const Vec sun = {16000, 70000, 19000};
    QuadMesh disc;
    disc.AddQuad(sun, {5000, 0, 0}, {0, 0, 5000});
    disc.AddTo(builder, "Sun_bilboard", "Sun");
    builder.AddNode("Dummy_sun01", "", F::Translation(sun[0], sun[1], sun[2]));
    return builder.Write(path);
}

// The night: the glow over the horizon, two suns setting and the falling star.
// The suns stand just above the ridges, turned about the up axis by turn
// radians, where the scene's first view finds them.
bool WriteNightPack(const std::string& path, int firstView, float turn)
{
    F builder;
    AddLandscape(builder, firstView);
    QuadMesh dome;
    dome.AddSphere(88000, 12, 24);
    dome.AddTo(builder, "Skygradient01", "NightGradient");

    const auto turned = [turn](float x, float y, float z) {
        return F::Translation(x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn), z);
    };
    QuadMesh disc;
    disc.AddQuad({0, 0, 0}, {2600, 0, 0}, {0, 0, 2600});
    disc.AddTo(builder, "bb_Sun01", "Sun", turned(-24000, 72000, 16500));
    QuadMesh small;
    small.AddQuad({0, 0, 0}, {1300, 0, 0}, {0, 0, 1300});
    small.AddTo(builder, "bb_Sun02", "Sun", turned(-31000, 70000, 14000));

    // The falling star circles its dummy as the dummy turns about x: it
    // starts at the top of a circle in the sky before the first view and
    // falls along it, its bright head first. The centre turns the circle
    // about the up axis at random for every star, so each one falls its own
    // way, and always through that view.
    const View& first = kViews[firstView];
    const float dx = first.target[0] - first.eye[0];
    const float dy = first.target[1] - first.eye[1];
    const float ahead = 1.0f / std::sqrt(dx * dx + dy * dy);
    const float distance = 56000.0f;
    const float radius = 9000.0f;
    // A little to the right of the middle of the view, where no sun stands.
    const float right = 6000.0f;
    builder.AddNode("Dummy_FallingStar_center01", "",
                    F::Translation(first.eye[0] + (dx * distance + dy * right) * ahead,
                                   first.eye[1] + (dy * distance - dx * right) * ahead, 11500));
    builder.AddNode("Dummy_FallingStar01", "Dummy_FallingStar_center01");
    QuadMesh streak;
    const float length = 6000;
    streak.AddQuad({0, 0, 0}, {130, 0, 0}, {0, -length / 2, 0});
    streak.AddTo(builder, "FallingStar01", "FallingStar", F::Translation(0, 0, radius), "Dummy_FallingStar01");
    return builder.Write(path);
}

bool WriteSkybox(const std::string& path)
{
    F builder;
    QuadMesh box;
    box.AddBox(50000, true);
    box.AddTo(builder, "Skybox01", "MonumentsSkybox");
    return builder.Write(path);
}

bool WritePictures(const std::string& folder)
{
    const auto png = [&folder](const std::string& name, int side, const std::function<Rgba(float, float)>& colour) {
        return WritePng(folder + "/" + name, Paint(side, side, colour));
    };
    const auto grainy = [](float u, float v, int side) { return Grain(int(u * side), int(v * side)); };
    bool ok = png("Ground.png", 64, [&](float u, float v) {
        const float g = grainy(u, v, 64);
        return Rgba{Mix(0.52f, 0.62f, g), Mix(0.47f, 0.55f, g), Mix(0.3f, 0.36f, g), 1};
    });
    // Soft light from the upper left, darker towards the far edge.
    ok = ok && png("GroundLight.png", 32, [](float u, float v) {
        const float l = 0.75f + 0.25f * (1.0f - 0.5f * (u + v));
        return Rgba{l, l, l * 0.96f, 1};
    });
    ok = ok && png("Rock.png", 64, [&](float u, float v) {
        const float g = grainy(u, v, 64);
        return Rgba{Mix(0.45f, 0.58f, g), Mix(0.42f, 0.53f, g), Mix(0.38f, 0.47f, g), 1};
    });
    ok = ok && png("Stone.png", 64, [&](float u, float v) {
        const float g = grainy(u, v, 64);
        const float joint = (std::fmod(v * 8.0f, 1.0f) < 0.06f) ? 0.8f : 1.0f;
        return Rgba{Mix(0.78f, 0.86f, g) * joint, Mix(0.7f, 0.77f, g) * joint, Mix(0.55f, 0.6f, g) * joint, 1};
    });
    // Blue-grey rock, snow on the tops.
    ok = ok && png("Mountain.png", 64, [&](float u, float v) {
        const float g = grainy(u, v, 64);
        const float snow = v < 0.22f ? 1.0f : 0.0f;
        return Rgba{Mix(0.36f + 0.1f * g, 0.92f, snow), Mix(0.4f + 0.1f * g, 0.94f, snow), Mix(0.5f + 0.1f * g, 0.98f, snow),
                    1};
    });
    // The day's dome: deep blue above, pale at the horizon (v = 0.5), hazy below.
    ok = ok && png("SkyDay.png", 64, [](float, float v) {
        const float t = std::clamp(v / 0.5f, 0.0f, 1.0f);
        return Rgba{Mix(0.18f, 0.78f, t * t), Mix(0.38f, 0.86f, t * t), Mix(0.78f, 0.95f, t), 1};
    });
    // The night's glow: clear above, a warm band at the horizon.
    ok = ok && png("SkyNight.png", 64, [](float, float v) {
        const float band = std::exp(-std::pow((v - 0.5f) / 0.06f, 2.0f));
        const float below = v > 0.5f ? 1.0f : 0.0f;
        return Rgba{0.55f * band + 0.02f, 0.3f * band + 0.03f, 0.25f * band + 0.08f, std::max(band * 0.8f, below)};
    });
    // The sky box: a dark blue that lets the night behind it through.
    ok = ok && png("Skybox.png", 16, [](float, float v) { return Rgba{0.0f, 0.01f, 0.03f + 0.02f * v, 0.92f}; });
    ok = ok && png("Sun.png", 64, [](float u, float v) {
        const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
        const float core = std::clamp((0.45f - r) / 0.1f, 0.0f, 1.0f);
        const float halo = std::clamp(1.0f - r, 0.0f, 1.0f) * 0.5f;
        return Rgba{1.0f, 0.94f, 0.78f, std::max(core, halo * halo)};
    });
    // Bright at its head (v = 1), fading along its tail.
    ok = ok && png("Streak.png", 32, [](float u, float v) {
        const float across = 1.0f - std::fabs(u - 0.5f) * 2.0f;
        return Rgba{across * v, across * v, across * v * 0.95f + 0.05f, 1};
    });
    // The flares along the line: rings and discs from gold to violet.
    for (int i = 1; i <= 9; ++i)
    {
        const float t = static_cast<float>(i) / 9.0f;
        const bool ring = i % 4 == 2;
        ok = ok && png(Numbered("Flares/Flare%02d.png", i), 32, [t, ring](float u, float v) {
            const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
            const float shape = ring ? std::max(0.0f, 1.0f - std::fabs(r - 0.75f) * 6.0f) : std::max(0.0f, 1.0f - r);
            // The flares are added to the picture: their colour fades with their shape.
            const float a = shape * 0.6f;
            return Rgba{Mix(1.0f, 0.6f, t) * a, Mix(0.8f, 0.5f, t) * a, Mix(0.45f, 1.0f, t) * a, a};
        });
    }
    const auto dds = [&folder](const std::string& name, int side, const std::function<Rgba(float, float)>& colour) {
        const RgbaImage image = Paint(side, side, colour);
        return DdsWriter::Write2D(folder + "/" + name, side, side, image.pixels);
    };
    // Mean 0.5: the landscape keeps its brightness under the tiled detail.
    ok = ok && dds("Rock_microtexture01.dds", 64, [&](float u, float v) {
        const float g = 0.38f + 0.24f * grainy(u, v, 64);
        return Rgba{g, g, g, 1};
    });
    ok = ok && png("RockGrain.png", 32, [&](float u, float v) {
        const float g = 0.4f + 0.2f * grainy(u, v, 32);
        return Rgba{g, g, g * 0.95f, 1};
    });
    ok = ok && dds("Sun_halo01.dds", 64, [](float u, float v) {
        const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
        const float a = std::clamp(1.0f - r, 0.0f, 1.0f) * 0.55f;
        return Rgba{a, 0.86f * a, 0.6f * a, a};
    });
    return ok && StarTextureWriter::Write(folder + "/Star01.dds");
}

const char* const kCommonValues = "LightmapsTexCoord.TileX 24\n"
                                  "LightmapsTexCoord.TileY 24\n"
                                  "Skybox.RotationSpeed.Skybox01 0.002\n"
                                  "Fog.Mountains.Mode 3\n"
                                  "Fog.Mountains.LinearStart 20000\n"
                                  "Fog.Mountains.LinearEnd 90000\n"
                                  "Fog.Mountains.Density 0.00002\n";

const char* const kDayFog = "Fog.Mountains.ColorR 0.74\n"
                            "Fog.Mountains.ColorG 0.82\n"
                            "Fog.Mountains.ColorB 0.92\n";

// The fog colour turns from warm towards the sun to cool away from it.
std::string OstrevaneValues()
{
    std::string values = std::string(kCommonValues) + kDayFog +
                         "SunAlpha 0.95\n"
                         "LensFlares.Flare01.Size 700\n"
                         "LensFlares.Flare00.Position 0\n"
                         "LensFlares.Flare00.Alpha 0.8\n"
                         "LensFlares.ShowTime 0.3\n"
                         "LensFlares.HideTime 0.3\n"
                         "LensFlares.HideAngleMin 40\n"
                         "LensFlares.HideAngleMax 15\n";
    for (int i = 0; i < 8; ++i)
    {
        const float toSun = 0.5f + 0.5f * std::cos(i * kPi / 4.0f);
        const std::string point = "Fog.Controller.Points." + std::to_string(i * 45) + ".";
        values += point + "R " + std::to_string(Mix(0.62f, 0.95f, toSun)) + "\n" + point + "G " +
                  std::to_string(Mix(0.74f, 0.82f, toSun)) + "\n" + point + "B " +
                  std::to_string(Mix(0.95f, 0.66f, toSun)) + "\n" + point + "Density 0\n";
    }
    // Looking up, the fog turns to the sky's blue; looking down, to the haze of the ground.
    for (const char* band : {"HorizHiAngle", "HorizLowAngle"})
    {
        const std::string prefix = std::string("Fog.Controller.") + band + ".";
        values += prefix + "MinAngle 10\n" + prefix + "MaxAngle 60\n" + prefix + "Density 0\n";
    }
    values += "Fog.Controller.HorizHiAngle.Color.R 0.55\nFog.Controller.HorizHiAngle.Color.G 0.7\n"
              "Fog.Controller.HorizHiAngle.Color.B 0.95\nFog.Controller.HorizLowAngle.Color.R 0.7\n"
              "Fog.Controller.HorizLowAngle.Color.G 0.68\nFog.Controller.HorizLowAngle.Color.B 0.6\n";
    return values;
}

std::string NightValues(bool realTime)
{
    std::string values = std::string(kCommonValues) +
                         "Fog.Mountains.ColorR 0.05\n"
                         "Fog.Mountains.ColorG 0.06\n"
                         "Fog.Mountains.ColorB 0.1\n"
                         "Glow.Width 512\n"
                         "Glow.Height 512\n"
                         "Glow.BlurSize 256\n"
                         "Glow.TotalBlur 60\n"
                         "Glow.NumAdds 2\n"
                         "FallingStar.Speed -2\n"
                         "FallingStar.TimeBetweenStarsMin 3\n"
                         "FallingStar.TimeBetweenStarsMax 9\n"
                         "FallingStar.AngleDispersionMin 5\n"
                         "FallingStar.AngleDispersionMax 25\n"
                         "StarrySky.SpeedUpFactor 0\n"
                         "StarrySky.Planets.Moon.size 900000\n"
                         "StarrySky.Planets.Moon.Ambient.r 0.3\n"
                         "StarrySky.Planets.Moon.Ambient.g 0.3\n"
                         "StarrySky.Planets.Moon.Ambient.b 0.32\n"
                         "LensFlares.ShowTime 0.3\n"
                         "LensFlares.HideTime 0.3\n"
                         "LensFlares.HideAngleMin 40\n"
                         "LensFlares.HideAngleMax 15\n";
    for (int i = 0; i < 9; ++i)
        values += Numbered("LensFlares.Flare%02d.Size ", i) + std::to_string(60 + 25 * (i % 4)) + "\n" +
                  Numbered("LensFlares.Flare%02d.Alpha 0.5\n", i);
    if (!realTime)
        values += "TimeSpeed 0\n";
    return values;
}
}

namespace MonumentsKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures/Flares", "Sounds", "Materials"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteDayPack(folder + "/Ostrevane.SSS") && WriteDayPack(folder + "/Solavine.SSS") &&
           WriteNightPack(folder + "/Duskaran.SSS", 0, 0.0f) &&
           // The real-time sky opens on the view to the south-east, where the moon climbs.
           WriteNightPack(folder + "/umbrastone.SSS", 1, -1.0f) &&
           WriteSkybox(folder + "/Skybox2048.SSS") && StarrySkySceneWriter::WriteSpace(folder + "/Space.SSS") &&
           StarrySkySceneWriter::WritePlanets(folder + "/planets.SSS") &&
           StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(2500, -1.0f, 6.0f)) &&
           KitText::WriteText(folder + "/Backgrounds.txt", "Mountain0[12]\nMountain01\n") &&
           KitText::WriteText(folder + "/Ostrevane_values.txt", OstrevaneValues()) &&
           KitText::WriteText(folder + "/Solavine_values.txt", std::string(kCommonValues) + kDayFog) &&
           KitText::WriteText(folder + "/Duskaran_values.txt", NightValues(false)) &&
           KitText::WriteText(folder + "/Umbrastone_values.txt", NightValues(true)) &&
           WritePictures(folder + "/Textures") && KitSounds::Write(folder + "/Sounds/music01.ogg", KitSound::MusicCalm, 8.0);
}
}
