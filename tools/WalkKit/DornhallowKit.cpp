#include "DornhallowKit.h"

#include "WoodlandPictures.h"
#include "WoodlandPieces.h"
#include "WoodlandUnits.h"

#include <ImageFiles.h>
#include <KitText.h>
#include <QuadMesh.h>
#include <KitSounds.h>
#include <ShapeMesh.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using WoodlandPictures::Grain;
using WoodlandPictures::Painted;
using WoodlandPictures::Rgba;
namespace Pieces = WoodlandPieces;

// The ground lies a little below the meadow, so that the two never fight.
constexpr float kGround = -3.0f;
// The waterfall drops from a rock wall left of the lane's end.
constexpr float kFallX = -1300.0f;
constexpr float kDornhallowKitFallY = 3000.0f;
constexpr float kDornhallowKitFallTop = 900.0f;
constexpr int kFlameFrames = 8;

const UnitMeadow kDornhallowKitMeadow{DornhallowKit::kMeadowX, DornhallowKit::kMeadowY, DornhallowKit::kMeadowCells,
                         DornhallowKit::kMeadowCells, DornhallowKit::kMeadowCell};

// The lanterns along the lane: the light's name, where it stands, its halo.
const struct
{
    const char* light;
    float x, y;
    const char* halo;
} kLanterns[] = {{"Lamp", -380, -1300, "bb2_Halo01"}, {"Lamp_1", 420, 100, "bb2_Halo02"}, {"Lamp_2", -360, 1500, "bb2_Halo03"}};
constexpr float kLanternTop = 300.0f;

void DornhallowKitAddMaterials(F& builder)
{
    // The snow is drawn with the bump-lit template the scene makes glitter.
    builder.AddMaterial("Bump_Snow_SnowSparkles01", {{"Diffuse", {"snow.png"}},
                                                     {"Light", {"snow_light.png"}},
                                                     {"Bump", {"snow_bump.png"}},
                                                     {"EnvAlpha", {"snow_glint.png"}}});
    builder.AddMaterial("Path snow 01", {{"Diffuse", {"trodden_snow.png"}}});
    builder.AddMaterial("Fir snow 01", {{"Diffuse", {"fir_snow.png"}}});
    builder.AddMaterial("Pole Bump_Lantern_01", {{"Diffuse", {"lantern_metal.png"}}});
    builder.AddMaterial("Window_Glass_01", {{"DiffuseAlpha", {"lantern_glass.png"}}});
    // The scene adds the halos onto the night: their light fades to black at the rim.
    builder.AddMaterial("Halo 01", {{"DiffuseAlpha", {"lantern_halo.png"}}});
    builder.AddMaterial("Rock snow 01", {{"Diffuse", {"rock.png"}}});
    builder.AddMaterial("Waterfall 01", {{"Diffuse", {"water.png"}}, {"Bump", {"water.png"}}});
    builder.AddMaterial("River 01", {{"Diffuse", {"river.png"}}});
    builder.AddMaterial("Underwater 01", {{"Diffuse", {"rock.png"}}});
}

// A lantern on its post: the iron post and roof, four glass panes, the light
// inside and the halo around it.
void AddLantern(F& builder, int n, const char* light, float x, float y, const char* halo)
{
    QuadMesh metal;
    metal.AddBox({0, 0, 130}, {8, 8, 130});
    metal.AddBox({0, 0, kLanternTop - 38}, {26, 26, 4});
    metal.AddBox({0, 0, kLanternTop + 26}, {30, 30, 6});
    metal.AddBox({0, 0, kLanternTop + 40}, {12, 12, 10});
    metal.AddTo(builder, Numbered("Lantern_post%02d", n), "Pole Bump_Lantern_01", F::Translation(x, y, kGround));
    QuadMesh glass;
    glass.AddBox({0, 0, kLanternTop - 6}, {22, 22, 30});
    glass.AddTo(builder, Numbered("Lantern_glass%02d", n), "Window_Glass_01", F::Translation(x, y, kGround));
    QuadMesh glow;
    glow.AddBillboardCard({0, 0, 0}, 110, 110);
    glow.AddTo(builder, halo, "Halo 01", F::Translation(x, y - 30, kLanternTop - 6));
    ScenePack::Light& lamp = builder.AddLight(light, "", ScenePack::Light::POINT, F::Translation(x, y - 40, kLanternTop));
    lamp.mutable_diffuse()->set_r(1.0f);
    lamp.mutable_diffuse()->set_g(0.72f);
    lamp.mutable_diffuse()->set_b(0.38f);
    lamp.set_range(1400.0f);
    lamp.set_attenconst(1.0f);
}

void DornhallowKitAddWaterfall(F& builder)
{
    QuadMesh wall;
    wall.AddBox({kFallX, kDornhallowKitFallY + 260, kDornhallowKitFallTop * 0.5f},
                {900, 220, kDornhallowKitFallTop * 0.5f + 60});
    wall.AddTo(builder, "Rock_wall01", "Rock snow 01");
    // The falling water runs over the wall's top, pours off its lip and falls
    // in an arc to the pool, facing the walker (-y). Its texture runs upwards
    // (v from the foot), so that the bump, which scrolls towards lower v, falls.
    const float lipY = kDornhallowKitFallY + 40;
    const float lipZ = kDornhallowKitFallTop + 60;
    const float reach = 180;
    const int steps = 8;
    ShapeMesh fall;
    std::vector<std::array<float, 2>> profile{{lipY + 120, lipZ + 4}};
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / steps;
        profile.push_back({lipY - reach * t, lipZ + 4 - (lipZ + 4) * t * t});
    }
    const int rows = static_cast<int>(profile.size());
    std::vector<uint32_t> left;
    std::vector<uint32_t> right;
    for (int i = 0; i < rows; ++i)
    {
        const float v = 1.0f - static_cast<float>(i) / static_cast<float>(rows - 1);
        left.push_back(fall.AddVertex({kFallX - 240, profile[i][0], profile[i][1]}, {0, -1, 0}, 0, v));
        right.push_back(fall.AddVertex({kFallX + 240, profile[i][0], profile[i][1]}, {0, -1, 0}, 1, v));
    }
    for (int i = 0; i + 1 < rows; ++i)
    {
        // Towards the walker and up: the side of the sheet that he sees.
        const float dy = profile[i + 1][0] - profile[i][0];
        const float dz = profile[i + 1][1] - profile[i][1];
        fall.AddQuad(left[i], right[i], right[i + 1], left[i + 1], {0, dz, -dy});
    }
    fall.ComputeNormals();
    fall.AddTo(builder, "Waterfall_01", "Waterfall 01");
    // Seen through the falling water: the rock behind it, only through the
    // water; the stones of the pool, also in the open.
    QuadMesh rock;
    rock.AddBox({kFallX, kDornhallowKitFallY + 30, 200}, {150, 20, 180});
    rock.AddTo(builder, "Underwater_rock01", "Underwater 01");
    QuadMesh stone;
    stone.AddBox({0, 0, 30}, {90, 60, 40});
    stone.AddTo(builder, "Pool_stone01", "Rock snow 01",
                F::Translation(kFallX + 320, kDornhallowKitFallY - 220, kGround));
    stone.AddTo(builder, "Pool_stone02", "Rock snow 01",
                F::Translation(kFallX - 300, kDornhallowKitFallY - 180, kGround));
    // The river leaves the pool along the lane's left side.
    Pieces::AddStrip(builder, "River01", "River 01", {kFallX, kDornhallowKitFallY - 100}, {-1700, 600}, 380);
    Pieces::AddStrip(builder, "River02", "River 01", {-1700, 600}, {-1400, -3600}, 340);
}

// Where the drops splash: group 1 at the waterfall's foot (two points),
// group 2 at the river's bend with its first point lacking its second
// direction (so it emits nothing), group 4 after a gap (never reached).
void AddEmitters(F& builder)
{
    for (int p = 1; p <= 2; ++p)
    {
        const float x = kFallX - 150.0f + 300.0f * static_cast<float>(p - 1);
        builder.AddNode(Numbered("Emitter01_main%02d", p), "", F::Translation(x, kDornhallowKitFallY - 40, 20));
        builder.AddNode(Numbered("Emitter01_vector01_%02d", p), "",
                        F::Translation(x - 60, kDornhallowKitFallY - 160, 140));
        builder.AddNode(Numbered("Emitter01_vector02_%02d", p), "",
                        F::Translation(x + 60, kDornhallowKitFallY - 160, 160));
    }
    builder.AddNode("Emitter02_main01", "", F::Translation(-1700, 600, 10));
    builder.AddNode("Emitter02_vector01_01", "", F::Translation(-1650, 520, 80));
    builder.AddNode("Emitter04_main01", "", F::Translation(-1500, -1500, 10));
    builder.AddNode("Emitter04_vector01_01", "", F::Translation(-1450, -1560, 60));
    builder.AddNode("Emitter04_vector02_01", "", F::Translation(-1550, -1560, 60));
}

// The walks the cameras take: from one place to another, looking at a third.
struct CameraWalk
{
    Pieces::Vec from, to, target;
};

const CameraWalk kCameraWalks[DornhallowKit::kCameraGroups] = {
    {{60, -3200, 190}, {120, -2300, 190}, {0, 1500, 150}},
    {{300, -2400, 170}, {-100, -1700, 180}, {-380, -1300, 260}},
    {{1400, -2600, 220}, {1500, -2000, 220}, {1000, -1200, 30}},
    {{-600, -600, 200}, {-300, 200, 200}, {420, 100, 250}},
    {{-200, 0, 180}, {-500, 900, 200}, {-1300, 2900, 400}},
    {{600, 800, 260}, {300, 1500, 240}, {-360, 1500, 250}},
    {{-900, -2000, 160}, {-1000, -800, 170}, {-1600, 600, 30}},
    {{800, -2600, 500}, {200, -2600, 480}, {1000, -1200, 0}},
    {{200, 2000, 230}, {-200, 2200, 230}, {-1300, 3000, 400}},
    // The tenth group: the view back down the lane from the waterfall.
    {{-900, 2500, 260}, {-500, 2100, 240}, {100, -1800, 120}},
};

void AddCameras(F& builder)
{
    const F::Matrix lens = F::Perspective(0.85f, 16.0f / 9.0f, 20.0f, 400000.0f);
    for (int g = 0; g < DornhallowKit::kCameraGroups; ++g)
    {
        const CameraWalk& walk = kCameraWalks[g];
        ScenePack::Camera& camera =
            builder.AddCamera(Numbered("Camera%02d_01", g + 1), "", F::LookingAt(walk.from, walk.target), lens);
        F::AddFrame(*camera.mutable_object(), 20000, F::LookingAt(walk.to, walk.target));
    }
    builder.AddCamera("Camera01_s_01", "", F::LookingAt({0, -2800, 200}, {0, 1500, 200}), lens);
    builder.AddCamera("Camera02_s_01", "", F::LookingAt({900, -2500, 160}, {1000, -1200, 20}), lens);
}

bool WriteLane(const std::string& path)
{
    F builder;
    DornhallowKitAddMaterials(builder);
    Pieces::AddGround(builder, "Ground01", "Bump_Snow_SnowSparkles01", 12000.0f, kGround);
    Pieces::AddStrip(builder, "Path01", "Path snow 01", {60, -3600}, {-200, 2600}, 260);
    int n = 0;
    for (const auto& lantern : kLanterns)
        AddLantern(builder, ++n, lantern.light, lantern.x, lantern.y, lantern.halo);
    // A glow whose name only ends in the halo's: not dressed as a halo.
    QuadMesh stray;
    stray.AddQuad({0, 0, 0}, {40, 0, 0}, {0, 0, 40});
    stray.AddTo(builder, "Xbb2_Halo01", "Halo 01", F::Translation(-380, -1330, kLanternTop - 6));
    DornhallowKitAddWaterfall(builder);
    AddEmitters(builder);

    const struct
    {
        float x, y, size;
    } firs[] = {{-900, -2200, 1.2f}, {1000, -2900, 1.4f}, {-800, 200, 1.5f}, {1300, 900, 1.6f},
                {-2200, -1000, 1.8f}, {2200, -800, 1.7f}, {500, 2600, 1.9f}, {-2300, 2600, 2.1f},
                {2600, 3200, 2.2f}, {-500, 4200, 2.4f}, {1600, 4800, 2.3f}, {-2900, 4800, 2.5f}};
    for (size_t i = 0; i < std::size(firs); ++i)
        Pieces::AddFir(builder, Numbered("Fir%02d", static_cast<int>(i + 1)), firs[i].x, firs[i].y, firs[i].size,
                       "Fir snow 01");

    builder.AddNode("Dummy_sound_waterfall01", "", F::Translation(kFallX, kDornhallowKitFallY, 300));
    builder.AddNode("Dummy_sound_river01", "", F::Translation(-1650, -600, 20));
    AddCameras(builder);
    // The evening's cool light from high above, for everything but the rabbits.
    ScenePack::Light& moon = builder.AddLight("Moon_01", "", ScenePack::Light::POINT, F::Translation(-6000, 9000, 12000));
    moon.mutable_diffuse()->set_r(0.35f);
    moon.mutable_diffuse()->set_g(0.42f);
    moon.mutable_diffuse()->set_b(0.62f);
    moon.set_range(60000.0f);
    moon.set_attenconst(1.0f);
    return builder.Write(path);
}

// The cottage at the lane's side, its windows lit, and the two candles burning on a stone before it.
bool WriteCottage(const std::string& path)
{
    F builder;
    builder.AddMaterial("Cottage wall 01", {{"Diffuse", {"cottage_wall.png"}}});
    builder.AddMaterial("Cottage roof 01", {{"Diffuse", {"cottage_roof.png"}}});
    builder.AddMaterial("Candle 01", {{"Diffuse", {"candle.png"}}});
    builder.AddMaterial("Stone snow 01", {{"Diffuse", {"rock.png"}}});
    // Lit windows, not glass: the lanterns' glass materials are those named "Glass_".
    builder.AddMaterial("Window_glow 02", {{"DiffuseAlpha", {"window_glow.png"}}});
    const F::Matrix at = F::Translation(1900, 1800, kGround);
    QuadMesh walls;
    walls.AddBox({0, 0, 200}, {420, 300, 200});
    walls.AddTo(builder, "Cottage01", "Cottage wall 01", at);
    QuadMesh roof;
    roof.AddBox({0, 0, 470}, {470, 340, 70});
    roof.AddBox({0, 0, 580}, {380, 250, 40});
    roof.AddTo(builder, "Cottage01_roof", "Cottage roof 01", at);
    QuadMesh windows;
    for (float x : {-220.0f, 220.0f})
        windows.AddQuad({x, -302, 220}, {70, 0, 0}, {0, 0, 60});
    windows.AddTo(builder, "Cottage01_windows", "Window_glow 02", at);

    QuadMesh stone;
    stone.AddBox({0, 0, 30}, {110, 70, 34});
    stone.AddTo(builder, "Candle_stone01", "Stone snow 01", F::Translation(250, -2050, kGround));
    for (int i = 0; i < 2; ++i)
    {
        const float x = 205.0f + 90.0f * static_cast<float>(i);
        QuadMesh candle;
        candle.AddBox({0, 0, 0}, {9, 9, 26});
        candle.AddTo(builder, Numbered("Candle%02d", i + 1), "Candle 01", F::Translation(x, -2050, 88));
        // The flame's card faces the camera; its material plays the flame's flipbook.
        QuadMesh flame;
        flame.AddQuad({0, 0, 0}, {9, 0, 0}, {0, 0, 16});
        flame.AddTo(builder, Numbered("bb_Candle_flame%02d", i + 1), "Dornhallow/CandleFlame",
                    F::Translation(x, -2055, 128));
    }
    return builder.Write(path);
}

bool DornhallowKitWriteRabbits(const std::string& path)
{
    F builder;
    builder.AddMaterial("Rabbit_fur 01", {{"Diffuse", {"rabbit_fur.png"}}});
    builder.AddMaterial("Rabbit_fur 02", {{"Diffuse", {"rabbit_fur.png"}}});
    builder.AddMaterial("Meadow_snow 01", {{"Diffuse", {"snow.png"}}});
    const ShapeMesh meadow = kDornhallowKitMeadow.Mesh();
    meadow.AddTo(builder, "UnitSurface01", "Meadow_snow 01");
    // The meadow's shadow twin comes with the pack.
    meadow.AddTo(builder, "UnitSurface01_shadow", "Meadow_snow 01");
    AddRigidFigure(builder, "Rabbit_01", "Rabbit_fur 01", SittingRabbit(), DornhallowKit::kMeadowX + 300,
                   DornhallowKit::kMeadowY + 300, 0);
    // A rabbit of one piece, without a skeleton, sitting still by the meadow.
    SittingRabbit().AddTo(builder, "Rabbit_02", "Rabbit_fur 02",
                   F::Translation(DornhallowKit::kMeadowMiddleX + 150, DornhallowKit::kMeadowMiddleY + 120, 0));
    // The rabbits' own light, which lights nothing else.
    ScenePack::Light& key = builder.AddLight(
        "rabbit_key_2", "", ScenePack::Light::POINT,
        F::Translation(DornhallowKit::kMeadowMiddleX - 300, DornhallowKit::kMeadowMiddleY - 700, 500));
    key.mutable_diffuse()->set_r(0.95f);
    key.mutable_diffuse()->set_g(0.9f);
    key.mutable_diffuse()->set_b(0.85f);
    key.set_range(3000.0f);
    key.set_attenconst(1.0f);
    // High over the meadow, looking down (orthographic).
    builder.AddCamera("Camera_shadow_01", "",
                      F::LookingAt({DornhallowKit::kMeadowMiddleX - 300, DornhallowKit::kMeadowMiddleY - 200, 2500},
                                   {DornhallowKit::kMeadowMiddleX, DornhallowKit::kMeadowMiddleY, 0}),
                      F::Orthographic(1400.0f, 1400.0f, 100.0f, 6000.0f));
    return builder.Write(path);
}

// The rabbit hops between two spots on the meadow; each camera change is counted.
std::string DornhallowKitUnitsScript()
{
    const auto spot = [](float u, float v) {
        return "{" + std::to_string(DornhallowKit::kMeadowX + u * DornhallowKit::kMeadowCells * DornhallowKit::kMeadowCell) +
               ", " + std::to_string(DornhallowKit::kMeadowY + v * DornhallowKit::kMeadowCells * DornhallowKit::kMeadowCell) +
               "}";
    };
    return "-- A rabbit hops about the meadow by the lane.\n" + kDornhallowKitMeadow.ScriptLines() +
           "CameraChanges = 0\n"
           "function Proxy:Init() end\n"
           "function Proxy:Render() end\n"
           "function Proxy:CameraChanged() CameraChanges = CameraChanges + 1 end\n"
           "function Manager:Init()\n"
           "    self:AddUnit(\"Rabbit_01_Dummy\", \"Rabbit_01\", \"Rabbit\", \"Hop\"):SetSpeed(90)\n"
           "end\n"
           "function Unit:Hop()\n" +
           HopBetweenSpots("{ " + spot(0.25f, 0.3f) + ", " + spot(0.75f, 0.6f) + " }") + "end\n";
}

const char* const kDornhallowKitValues = "Ambient.r 0.22\n"
                            "Ambient.g 0.25\n"
                            "Ambient.b 0.36\n"
                            "ControlledCamera.NearPlane 20\n"
                            "ControlledCamera.FarPlane 400000\n"
                            "CameraSelector.MinChangesTillCycled 2\n"
                            "CameraSelector.MaxChangesTillCycled 4\n"
                            "Light.Range 1400\n"
                            "Light.AttenConst 1\n"
                            "Light.AttenLinear 0.0008\n"
                            "Light.Lamp.Range 1400\n"
                            "Light.Lamp.AttenConst 1\n"
                            "Light.Lamp.AttenLinear 0.0008\n"
                            "Light.rabbit_key.Range 3000\n"
                            "Light.rabbit_key.AttenConst 1\n"
                            "Light.Moon.Range 60000\n"
                            "Light.Moon.AttenConst 1\n"
                            "Fog.Mode 1\n"
                            "Fog.Density 0.0003\n"
                            "Flames.FPS_From 20\n"
                            "Flames.FPS_To 30\n"
                            "Lamps.Metal.FresnelPow 3\n"
                            "Lamps.Metal.MinReflect 0.15\n"
                            "Lamps.Metal.ReflectFactor 0.7\n"
                            "Lamps.Glass.FresnelPow 2\n"
                            "Lamps.Glass.MinReflect 0.1\n"
                            "Lamps.Glass.ReflectFactor 0.8\n"
                            "BumpMaterials.Snow.SpecularLevel 1.6\n"
                            "BumpMaterials.Snow.SpecularPowerNear 80\n"
                            "BumpMaterials.Snow.SpecularPowerFar 240\n"
                            "BumpMaterials.Snow.SpecLightmapDamping 0.4\n"
                            "BumpMaterials.Snow.BumpTile 24\n"
                            "Waterfall.RefractIntensity 0.2\n"
                            "Waterfall.DepthAttenuation 0.002\n"
                            "Waterfall.RefractDepthColor.r 0.35\n"
                            "Waterfall.RefractDepthColor.g 0.45\n"
                            "Waterfall.RefractDepthColor.b 0.6\n"
                            "Waterfall.FresnelPow 2\n"
                            "Waterfall.MinReflect 0.3\n"
                            "Waterfall.ReflectFactor 0.5\n"
                            "Waterfall.FoamSpeed 0.5\n"
                            "Waterfall.BumpSpeed 0.6\n"
                            "Waterfall.BumpStrength 0.4\n"
                            "StarrySky.SpeedUpFactor 0\n"
                            "Shadow.Texture.Width 256\n"
                            "Shadow.Texture.Height 256\n"
                            "Shadow.Blur.ResultTextureSize 128\n"
                            "Shadow.Blur.TotalBlur 3\n"
                            "Shadow.Color.R 0.15\n"
                            "Shadow.Color.G 0.16\n"
                            "Shadow.Color.B 0.22\n"
                            "Sounds.Ambient.MaxVolume 40\n"
                            "Sounds.Waterfall.MinDistance 600\n"
                            "Sounds.Waterfall.MaxDistance 9000\n"
                            "Sounds.River.MinDistance 300\n"
                            "Sounds.River.MaxDistance 6000\n";

// The splash values of the two groups: pale blue-white drops that fall back.
std::string WaterParticleValues()
{
    std::string values;
    for (int g = 1; g <= 2; ++g)
    {
        const std::string p = Numbered("WaterParticles.%02d", g);
        values += p + ".Gravity -500\n" + p + ".ParticleLifeTimeFrom 0.6\n" + p + ".ParticleLifeTimeTo 1.2\n" + p +
                  ".ParticleStartSizeFrom 6\n" + p + ".ParticleStartSizeTo 14\n" + p + ".ParticleMoveSpeedFrom 180\n" + p +
                  ".ParticleMoveSpeedTo 320\n" + p + ".ParticleStartTransparenceTime 0.1\n" + p +
                  ".ParticleEndTransparenceTime 0.4\n" + p + ".ParticleMaxTransparence 0.8\n" + p +
                  ".ParticleAppearTimeFrom 0.005\n" + p + ".ParticleAppearTimeTo 0.02\n" + p + ".Color1.r 0.85\n" + p +
                  ".Color1.g 0.9\n" + p + ".Color1.b 1\n" + p + ".Height1 300\n" + p + ".Color2.r 0.6\n" + p +
                  ".Color2.g 0.7\n" + p + ".Color2.b 0.85\n" + p + ".Height2 0\n";
    }
    return values;
}

template <class Colour>
bool DornhallowKitPicture(const std::string& path, int width, int height, Colour colour)
{
    return WritePng(path, Painted(width, height, colour));
}

bool DornhallowKitWritePictures(const std::string& folder)
{
    const auto at = [&folder](const std::string& name) { return folder + "/" + name; };
    bool ok = WoodlandPictures::Write(folder) &&
              WritePng(at("lantern_halo.png"), WoodlandPictures::Glow(64, 1.0f, 0.8f, 0.45f));
    ok = ok && DornhallowKitPicture(at("snow.png"), 64, 64, [](float u, float v) {
        const float g = 0.9f + 0.1f * Grain(u, v);
        return Rgba{0.86f * g, 0.9f * g, 0.98f * g, 1};
    });
    ok = ok && DornhallowKitPicture(at("snow_light.png"), 16, 16, [](float, float) {
             return Rgba{0.85f, 0.85f, 0.9f, 1};
         });
    ok = ok && DornhallowKitPicture(at("snow_bump.png"), 64, 64, [](float u, float v) {
        return Rgba{Grain(u, v), Grain(v + 0.37f, u), 0.8f + 0.2f * Grain(u + v, v), 1};
    });
    ok = ok && DornhallowKitPicture(at("snow_glint.png"), 16, 16, [](float, float) {
             return Rgba{0.5f, 0.55f, 0.7f, 1};
         });
    ok = ok && DornhallowKitPicture(at("trodden_snow.png"), 32, 32, [](float u, float v) {
        const float g = 0.8f + 0.2f * Grain(u, v);
        return Rgba{0.72f * g, 0.74f * g, 0.82f * g, 1};
    });
    ok = ok && DornhallowKitPicture(at("fir_snow.png"), 32, 32, [](float u, float v) {
        // Dark needles with snow lying on the upper half of every tier.
        const float snow = v < 0.45f && Grain(u, v) > 0.35f ? 1.0f : 0.0f;
        const float g = 0.7f + 0.3f * Grain(v, u);
        return Rgba{0.08f * g + 0.8f * snow, 0.2f * g + 0.75f * snow, 0.12f * g + 0.85f * snow, 1};
    });
    ok = ok && DornhallowKitPicture(at("lantern_metal.png"), 16, 16, [](float u, float v) {
        const float g = 0.8f + 0.2f * Grain(u, v);
        return Rgba{0.16f * g, 0.15f * g, 0.14f * g, 1};
    });
    ok = ok && DornhallowKitPicture(at("lantern_glass.png"), 16, 16, [](float u, float v) {
        const float glow = 0.6f + 0.4f * WoodlandPictures::Spot(u, v);
        return Rgba{1.0f * glow, 0.78f * glow, 0.42f * glow, 0.55f};
    });
    ok = ok && DornhallowKitPicture(at("window_glow.png"), 16, 16, [](float u, float v) {
        const bool bar = std::fabs(u - 0.5f) < 0.04f || std::fabs(v - 0.5f) < 0.04f;
        return bar ? Rgba{0.12f, 0.08f, 0.05f, 1} : Rgba{1.0f, 0.75f, 0.4f, 0.9f};
    });
    ok = ok && DornhallowKitPicture(at("rock.png"), 32, 32, [](float u, float v) {
        const float g = 0.6f + 0.4f * Grain(u, v);
        const float snow = v < 0.25f ? 0.5f : 0.0f;
        return Rgba{0.3f * g + snow, 0.3f * g + snow, 0.34f * g + snow, 1};
    });
    ok = ok && DornhallowKitPicture(at("river.png"), 32, 32, [](float u, float v) {
        const float g = 0.8f + 0.2f * Grain(u, v * 3.0f);
        return Rgba{0.1f * g, 0.17f * g, 0.3f * g, 1};
    });
    ok = ok && DornhallowKitPicture(at("cottage_wall.png"), 32, 32, [](float u, float v) {
        const float plank = 0.75f + 0.25f * Grain(std::floor(v * 8.0f), u * 0.1f);
        return Rgba{0.36f * plank, 0.24f * plank, 0.15f * plank, 1};
    });
    ok = ok && DornhallowKitPicture(at("cottage_roof.png"), 32, 32, [](float u, float v) {
        const float g = 0.9f + 0.1f * Grain(u, v);
        return Rgba{0.88f * g, 0.9f * g, 0.97f * g, 1};
    });
    ok = ok && DornhallowKitPicture(at("candle.png"), 8, 8, [](float, float) { return Rgba{0.95f, 0.9f, 0.78f, 1}; });
    ok = ok && DornhallowKitPicture(at("rabbit_fur.png"), 16, 16, [](float u, float v) {
        const float g = 0.85f + 0.15f * Grain(u, v);
        return Rgba{0.55f * g, 0.45f * g, 0.36f * g, 1};
    });
    ok = ok && DornhallowKitPicture(at("Rabbit_fur_bump.png"), 32, 32, [](float u, float v) {
        return Rgba{0.5f + 0.3f * (Grain(u, v) - 0.5f), 0.5f + 0.3f * (Grain(v, u) - 0.5f), 1, 1};
    });
    ok = ok && DornhallowKitPicture(at("night_sky.png"), 64, 64, [](float, float v) {
        // Deep blue overhead, a little lighter towards the horizon.
        const float t = std::clamp(v, 0.0f, 1.0f);
        return Rgba{0.02f + 0.08f * t, 0.03f + 0.1f * t, 0.09f + 0.2f * t, 1};
    });
    for (int f = 0; ok && f < kFlameFrames; ++f)
        ok = DornhallowKitPicture(at(Numbered("Dornhallow_flame_%d.png", f)), 16, 32, [f](float u, float v) {
            return WoodlandPictures::FlameFrame(f, kFlameFrames, u, v);
        });
    return ok && StarTextureWriter::Write(at("Star01.dds"));
}

bool DornhallowKitWriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder, {{"music01.ogg", KitSound::MusicNight, 8.0},
                                     {"ambient01.ogg", KitSound::NightAir, 4.0},
                                     {"Waterfall_03_mono.ogg", KitSound::Waterfall, 4.0},
                                     {"River_07_01_mono.ogg", KitSound::River, 4.0}});
}
}

bool DornhallowKit::Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteLane(folder + "/Dornhallow.SSS") && WriteCottage(folder + "/Drifthollow.SSS") &&
           DornhallowKitWriteRabbits(folder + "/Dornhallow_rabbit.SSS") &&
           Pieces::WriteSkybox(folder + "/Skybox2048.SSS", "night_sky.png") &&
           KitText::WriteText(folder + "/Units.lua", DornhallowKitUnitsScript()) &&
           kDornhallowKitMeadow.WriteSurface(folder + "/UnitSurface.bin") &&
           KitText::WriteText(folder + "/UnderwaterObjects.txt", "Pool_stone\\d+\n") &&
           KitText::WriteText(folder + "/shadowed.txt", "UnitSurface01\nGround01\n") &&
           KitText::WriteText(folder + "/values.txt", std::string(kDornhallowKitValues) + WaterParticleValues()) &&
           StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(3000, -1.0f, 6.0f)) &&
           DornhallowKitWritePictures(folder + "/Textures") && DornhallowKitWriteSounds(folder + "/Sounds");
}
