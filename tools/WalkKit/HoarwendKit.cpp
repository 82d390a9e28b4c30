#include "HoarwendKit.h"

#include "TarnwickKit.h"
#include "WoodlandPieces.h"
#include "WoodlandPictures.h"
#include "WoodlandSounds.h"

#include <ImageFiles.h>
#include <KitText.h>
#include <KitVectors.h>
#include <MeshBytesWriter.h>
#include <QuadMesh.h>
#include <ShapeMesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using Vec = ShapeMesh::Vec;
using WoodlandPictures::Grain;
using WoodlandPictures::Painted;
using WoodlandPictures::Rgba;
namespace Pieces = WoodlandPieces;

using KitVectors::kPi;
// Position, normal and two texture sets: what the glints' carriers hold.
constexpr uint32_t kCarrierFormat = 0x002 | 0x010 | 0x200;

// The ridge of the frosty hills across their panorama picture (WoodlandPieces::HillsRidge).
float FrostRidge(float u)
{
    return 0.5f + 0.12f * std::sin(u * 12.566f) + 0.06f * std::sin(u * 37.7f + 1.0f);
}

void HoarwendKitAddMaterials(F& builder)
{
    // The names the woodland pieces draw with, in winter.
    builder.AddMaterial("Bark 01", {{"Diffuse", {"bark.png"}}});
    builder.AddMaterial("Oak leaves 01", {{"Diffuse", {"rime_leaves.png"}}});
    builder.AddMaterial("Panorama 01", {{"Diffuse", {"frost_panorama.png"}}});
    builder.AddMaterial("Lamp 01", {{"Diffuse", {"lamp.png"}}});
    builder.AddMaterial("Bullfinch 01", {{"Diffuse", {"bullfinch.png"}}});
    builder.AddMaterial("Squirrel 01", {{"Diffuse", {"squirrel.png"}}});
    builder.AddMaterial("Deer 01", {{"Diffuse", {"deer.png"}}});
    builder.AddMaterial("Snow ground 01", {{"Diffuse", {"snow.png"}}});
    builder.AddMaterial("Path snow 01", {{"Diffuse", {"trodden_snow.png"}}});
    builder.AddMaterial("Fir 01", {{"Diffuse", {"fir.png"}}});
    // Drawn opaque by the scene like every blended material but these two.
    builder.AddMaterial("Icicles 01", {{"DiffuseAlpha", {"snow_drift.png"}}});
    // Blended over the scene, so they keep their blending.
    builder.AddMaterial("Lamp_Fader", {{"DiffuseAlpha", {"halo.png"}}});
    builder.AddMaterial("Snow_Drift 01", {{"DiffuseAlpha", {"snow_drift.png"}}});
}

// A hidden grid over the snow whose vertices mark where glints go: from
// (x0, y0) to (x1, y1), cells x cells, lifted by height(u, v), its texture
// sets running 0..1 across it.
template <class Height>
void AddCarrier(F& builder, const std::string& name, float x0, float y0, float x1, float y1, int cells, Height height)
{
    ShapeMesh grid;
    for (int row = 0; row <= cells; ++row)
    {
        for (int column = 0; column <= cells; ++column)
        {
            const float u = static_cast<float>(column) / cells;
            const float v = static_cast<float>(row) / cells;
            grid.AddVertex({x0 + (x1 - x0) * u, y0 + (y1 - y0) * v, height(u, v)}, {0, 0, 1}, u, v);
        }
    }
    for (int row = 0; row < cells; ++row)
    {
        for (int column = 0; column < cells; ++column)
        {
            const auto at = [cells](int c, int r) { return static_cast<uint32_t>(r * (cells + 1) + c); };
            grid.AddQuad(at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1), {0, 0, 1});
        }
    }
    grid.ComputeNormals();
    std::vector<WriterVertex> vertices = grid.Vertices();
    // The mask's coordinates stop a hair short of 1, where they would wrap round to its first column.
    for (WriterVertex& vertex : vertices)
        vertex.textureSets.push_back({vertex.textureSets.front()[0] * 0.999f, vertex.textureSets.front()[1] * 0.999f});
    ScenePack::GeomObject& object = builder.AddNode(name, "", F::Identity());
    MeshBytesWriter::AddMeshFrame(object, 0, "Snow ground 01", kCarrierFormat, vertices, grid.Indices());
}

bool WriteWalk(const std::string& path)
{
    F builder;
    HoarwendKitAddMaterials(builder);
    Pieces::AddGround(builder, "Ground01", "Snow ground 01", 12000.0f);
    Pieces::AddStrip(builder, "Path01", "Path snow 01", {60, -2300}, {420, 3200}, 230);
    Pieces::AddPanorama(builder, "Panorama01", 11000.0f, 2000.0f, FrostRidge);

    const struct
    {
        float x, y, size;
    } oaks[] = {{-1000, 500, 1.0f}, {1200, 1100, 1.2f}, {-2100, 1800, 1.3f}, {2500, 3200, 1.5f}, {-700, 4200, 1.6f}};
    for (int i = 0; i < 5; ++i)
        Pieces::AddOak(builder, Numbered("Oak%02d", i + 1), oaks[i].x, oaks[i].y, oaks[i].size);
    const struct
    {
        float x, y, size;
    } firs[] = {{-1900, -600, 1.1f}, {1900, -300, 1.3f}, {-400, 2600, 1.4f}, {900, 3000, 1.6f},
                {-2900, 1200, 1.5f}, {3100, 1600, 1.4f}, {2000, 5200, 2.0f}, {-2600, 4600, 1.9f}};
    for (int i = 0; i < 8; ++i)
        Pieces::AddFir(builder, Numbered("Fir%02d", i + 1), firs[i].x, firs[i].y, firs[i].size, "Fir 01");

    // Drifts along the path, and a lamp whose glow fades in with the scene.
    QuadMesh drift;
    drift.AddSphere(140, 3, 8);
    drift.AddTo(builder, "Drift01", "Snow_Drift 01", F::Translation(-420, -700, -70));
    drift.AddTo(builder, "Drift02", "Snow_Drift 01", F::Translation(760, 400, -80));
    QuadMesh lamp;
    lamp.AddBox({0, 0, 130}, {7, 7, 130});
    lamp.AddBox({0, 0, 272}, {18, 18, 14});
    lamp.AddTo(builder, "Lamp_post01", "Lamp 01", F::Translation(420, -1100, 0));
    QuadMesh icicles;
    icicles.AddBox({0, 0, 250}, {20, 20, 6});
    icicles.AddTo(builder, "Icicles01", "Icicles 01", F::Translation(420, -1100, 0));
    QuadMesh glow;
    glow.AddQuad({0, 0, 0}, {70, 0, 0}, {0, 0, 70});
    glow.AddTo(builder, "Lamp_glow01", "Lamp_Fader", F::Translation(420, -1120, 272));

    // The glints' carriers: the open field and a bank beside the path.
    AddCarrier(builder, "Snowsparkle01", HoarwendKit::kFieldX0, HoarwendKit::kFieldY0, HoarwendKit::kFieldX1,
               HoarwendKit::kFieldY1, HoarwendKit::kFieldCells, [](float, float) { return 1.0f; });
    AddCarrier(builder, "Snowsparkle02", 500, -1700, 1300, -900, 16,
               [](float u, float v) { return 40.0f * std::sin(u * kPi) * std::sin(v * kPi); });
    // Helpers of the scene's making, never shown.
    QuadMesh helper;
    helper.AddQuad({0, 0, 0}, {200, 0, 0}, {0, 200, 0});
    helper.AddTo(builder, "Line002", "Snow ground 01", F::Translation(0, 0, 5));
    helper.AddTo(builder, "Plane001", "Snow ground 01", F::Translation(0, 600, 5));

    // The snow falls from a disc high over the walk.
    builder.AddNode("Dummy_snow01", "", F::Translation(0, 0, 1600));
    // The wildlife the units' script would move.
    Pieces::AddBullfinch(builder, "Snegir_big01", {-930, 500, 420});
    Pieces::AddBullfinch(builder, "Snegir_big02", {-890, 470, 425});
    Pieces::AddSquirrel(builder, "Squirrel01", {1130, 1050, 0});
    Pieces::AddDeer(builder, "Deer01", -800, 2300, 0.9f);
    // Two woodpeckers knock on Oak02; the birds sing in Oak01.
    builder.AddNode("Dummy_sound_woodpecker01", "Oak02", F::Translation(0, -40, 250));
    builder.AddNode("Dummy_sound_woodpecker02", "Oak02", F::Translation(30, 40, 380));
    builder.AddNode("Dummy_sound_birds01", "", F::Translation(-1000, 500, 700));

    Pieces::AddCamera(builder, "Camera01_s_01", {0, -2500, 240}, {0, 1500, 120});
    ScenePack::Light& sun = builder.AddLight("Omni01", "", ScenePack::Light::POINT, F::Translation(-2000, 7000, 5000));
    sun.mutable_diffuse()->set_r(0.95f);
    sun.mutable_diffuse()->set_g(0.97f);
    sun.mutable_diffuse()->set_b(1.0f);
    sun.set_range(40000.0f);
    sun.set_attenconst(1.0f);
    return builder.Write(path);
}

bool HoarwendKitWritePictures(const std::string& folder)
{
    const auto png = [&folder](const char* name, const RgbaImage& image) { return WritePng(folder + "/" + name, image); };
    const auto tga = [&folder](const char* name, const RgbaImage& image) { return WriteTarga(folder + "/" + name, image); };
    bool ok = png("snow.png", Painted(64, 64, [](float u, float v) {
        const float g = 0.93f + 0.07f * Grain(u, v);
        return Rgba{0.9f * g, 0.93f * g, 1.0f * g, 1};
    }));
    ok = ok && png("trodden_snow.png", Painted(32, 32, [](float u, float v) {
        const float g = 0.85f + 0.15f * Grain(u, v);
        return Rgba{0.72f * g, 0.74f * g, 0.8f * g, 1};
    }));
    ok = ok && png("snow_drift.png", Painted(32, 32, [](float u, float v) {
        return Rgba{0.95f, 0.96f, 1.0f, 0.85f + 0.15f * Grain(u, v)};
    }));
    // Oak crowns under hoar frost: white with the grey of twigs.
    ok = ok && png("rime_leaves.png", Painted(64, 64, [](float u, float v) {
        const float twig = Grain(std::floor(u * 16.0f), std::floor(v * 16.0f)) > 0.7f ? 0.6f : 1.0f;
        const float g = (0.8f + 0.2f * Grain(u, v)) * twig;
        return Rgba{0.85f * g, 0.88f * g, 0.92f * g, 1};
    }));
    // Dark needles under streaks of snow.
    ok = ok && png("fir.png", Painted(32, 32, [](float u, float v) {
        const bool snowy = Grain(std::floor(u * 8.0f), std::floor(v * 16.0f)) > 0.6f;
        return snowy ? Rgba{0.88f, 0.9f, 0.95f, 1} : Rgba{0.1f, 0.25f + 0.1f * Grain(u, v), 0.15f, 1};
    }));
    // White hills, cut along their ridge as the shared panorama is.
    ok = ok && png("frost_panorama.png", Painted(256, 64, [](float u, float v) {
        const float ridge = FrostRidge(u);
        const float depth = std::max(0.0f, (v - ridge) / (1.0f - ridge));
        return Rgba{0.82f - 0.15f * depth, 0.85f - 0.12f * depth, 0.92f - 0.08f * depth, 1};
    }));
    ok = ok && png("winter_sky.png", Painted(64, 64, [](float, float v) {
        return Rgba{0.55f + 0.35f * v, 0.68f + 0.25f * v, 0.9f + 0.05f * v, 1};
    }));
    // A four-pointed star of light.
    ok = ok && tga("SnowSparkle.tga", Painted(32, 32, [](float u, float v) {
        const float du = std::fabs(u - 0.5f) * 2.0f;
        const float dv = std::fabs(v - 0.5f) * 2.0f;
        const float star = std::max({0.0f, 1.0f - std::sqrt(du * du + dv * dv) * 1.6f,
                                     (1.0f - du) * std::max(0.0f, 1.0f - dv * 8.0f),
                                     (1.0f - dv) * std::max(0.0f, 1.0f - du * 8.0f)});
        return Rgba{1, 1, 1, star};
    }));
    // The field glitters on its left half only; the bank in diagonal bands.
    ok = ok && tga("SnowSparklesMask.tga", Painted(64, 64, [](float u, float) {
        return u < 0.5f ? Rgba{1, 1, 1, 1} : Rgba{0, 0, 0, 1};
    }));
    ok = ok && tga("SnowSparklesMask2.tga", Painted(64, 64, [](float u, float v) {
        return std::fmod(u + v, 0.5f) < 0.3f ? Rgba{1, 1, 1, 1} : Rgba{0, 0, 0, 1};
    }));
    return ok;
}

const char* const kHoarwendKitValues = "Ambient.r 0.7\n"
                            "Ambient.g 0.72\n"
                            "Ambient.b 0.8\n"
                            "Units.Enable 1\n"
                            "Snow.ParticleLifeTimeFrom 16\n"
                            "Snow.ParticleLifeTimeTo 24\n"
                            "Snow.ParticleStartTransparenceTime 1\n"
                            "Snow.ParticleEndTransparenceTime 1\n"
                            "Snow.ParticleMaxTransparence 0.9\n"
                            "Snow.AirDragCoefficient 0.3\n"
                            "Snow.ParticleAppearTimeFrom 0.003\n"
                            "Snow.ParticleAppearTimeTo 0.005\n"
                            "Snow.ParticleStartSizeFrom 3\n"
                            "Snow.ParticleStartSizeTo 6\n"
                            "Snow.ParticleSizeSpeedFrom 0\n"
                            "Snow.ParticleSizeSpeedTo 0\n"
                            "Snow.ParticleStartAngleFrom 0\n"
                            "Snow.ParticleStartAngleTo 6.2831855\n"
                            "Snow.ParticleAngleSpeedFrom -1\n"
                            "Snow.ParticleAngleSpeedTo 1\n"
                            "Snow.ParticleMoveSpeedFrom 60\n"
                            "Snow.ParticleMoveSpeedTo 110\n"
                            "Snow.ParticleNoiseMoveStrength_x 30\n"
                            "Snow.ParticleNoiseMoveStrength_y 30\n"
                            "Snow.ParticleNoiseMoveStrength_z 0\n"
                            "Snow.ParticleNoiseMoveFrequency 0.3\n"
                            "Snow.ParticleNoiseMoveScale 0\n"
                            "Snow.WindowWidth 2400\n"
                            "Snow.EmitterAreaRadius 1800\n"
                            "Snow.EmitterDispersionRadius 0.2\n"
                            "SnowSparkles.SparkleSize 14\n"
                            "SnowSparkles.SparkleVisibleAngleRange 8\n"
                            "SnowSparkles.SparkleTransparencyMultiplier 3\n"
                            "SnowSparkles.LightDirection.x 0.1\n"
                            "SnowSparkles.LightDirection.y -0.8\n"
                            "SnowSparkles.LightDirection.z -0.5\n"
                            "SnowSparkles.NormalDistortionRange 0.15\n"
                            "SnowSparkles.PositionDistortionRange 25\n"
                            "SnowSparkles.SparklesMultiplier 3\n"
                            "SnowSparkles.MaskThreshold 0.5\n"
                            "SnowSparkles.OrthographicFactor 0\n"
                            "SnowSparkles2.SparkleSize 10\n"
                            "SnowSparkles2.SparkleVisibleAngleRange 8\n"
                            "SnowSparkles2.SparkleTransparencyMultiplier 3\n"
                            "SnowSparkles2.LightDirection.x 0.1\n"
                            "SnowSparkles2.LightDirection.y -0.8\n"
                            "SnowSparkles2.LightDirection.z -0.5\n"
                            "SnowSparkles2.NormalDistortionRange 0.2\n"
                            "SnowSparkles2.PositionDistortionRange 15\n"
                            "SnowSparkles2.SparklesMultiplier 4\n"
                            "SnowSparkles2.MaskThreshold 0.5\n"
                            "SnowSparkles2.OrthographicFactor 0\n";

}

bool HoarwendKit::Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteWalk(folder + "/Hoarwend.SSS") && TarnwickKit::WriteUnits(folder) &&
           Pieces::WriteSkybox(folder + "/Skybox2048.SSS", "winter_sky.png") &&
           KitText::WriteText(folder + "/values.txt", kHoarwendKitValues + std::string(WoodlandSounds::kBirdValues)) &&
           WoodlandPictures::Write(folder + "/Textures") && HoarwendKitWritePictures(folder + "/Textures") &&
           WoodlandSounds::Write(folder + "/Sounds");
}
