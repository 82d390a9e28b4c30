#include "SnowCottages.h"

#include "CottageFigures.h"
#include "CottageKitParts.h"

#include <KitText.h>
#include <QuadMesh.h>
#include <KitSounds.h>
#include <WoodlandPictures.h>
#include <WoodlandPieces.h>

#include <algorithm>
#include <cmath>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using WoodlandPictures::Grain;
using WoodlandPictures::Rgba;
using WoodlandPictures::Spot;
using CottageKitParts::Flat;
using CottageKitParts::Picture;
using Vec = CottageFigures::Vec;

const Vec kCottage{-900, 2100, 0};
// The frozen pond, with open water at its east end.
constexpr float kIceLevel = 7.0f;

void AddBox(F& builder, const std::string& name, const std::string& material, const Vec& at, const Vec& half,
            const std::string& parent = std::string())
{
    QuadMesh box;
    box.AddBox({0, 0, 0}, half);
    box.AddTo(builder, name, material, F::Translation(at[0], at[1], at[2]), parent);
}

// A level quad facing the sky.
void AddFlat(F& builder, const std::string& name, const std::string& material, const Vec& at, float halfX, float halfY)
{
    QuadMesh flat;
    flat.AddQuad({0, 0, 0}, {halfX, 0, 0}, {0, halfY, 0});
    flat.AddTo(builder, name, material, F::Translation(at[0], at[1], at[2]));
}

// A billboard standing upright, facing the lake.
void AddCard(F& builder, const std::string& name, const std::string& material, const Vec& at, float halfWidth,
             float halfHeight)
{
    QuadMesh card;
    card.AddQuad({0, 0, 0}, {halfWidth, 0, 0}, {0, 0, halfHeight});
    card.AddTo(builder, name, material, F::Translation(at[0], at[1], at[2]));
}

void AddLight(F& builder, const std::string& name, const Vec& at, float r, float g, float b, float range)
{
    ScenePack::Light& light = builder.AddLight(name, "", ScenePack::Light::POINT, F::Translation(at[0], at[1], at[2]));
    light.mutable_diffuse()->set_r(r);
    light.mutable_diffuse()->set_g(g);
    light.mutable_diffuse()->set_b(b);
    light.set_range(range);
    light.set_attenconst(1.0f);
    light.set_attenlinear(0.0005f);
}

// What both snow cottages have: the snowy cottage with its chimney and
// smokes, the pond, the roads, firs, the snow emitter, the shadow boxes and
// the cameras.
void AddSnowyCottage(F& builder, const std::string& ground, const std::string& firMaterial)
{
    CottageKitParts::AddSharedMaterials(builder);
    builder.AddMaterial("Glass_glass 01", {{"DiffuseAlpha", {"window_glow.png"}}});
    builder.AddMaterial("Lamp_glass 01", {{"DiffuseAlpha", {"lamp_glass.png"}}});
    builder.AddMaterial("Cottage door 01", {{"Diffuse", {"cottage_door.png"}}});
    builder.AddMaterial("Chimney 01", {{"Diffuse", {"rock.png"}}});
    builder.AddMaterial("Road 01", {{"Diffuse", {"road.png"}}});
    builder.AddMaterial("Smoke 01", {{"DiffuseAlpha", {"smoke.png"}}});
    builder.AddMaterial("Smoke lit 01", {{"DiffuseAlpha", {"smoke.png"}}, {"Light", {"smoke_light.png"}}});
    builder.AddMaterial("Ice 01_Ice01", {{"Diffuse", {"ice.png"}},
                                         {"Light", {"ice_light_snow.png", "ice_light_clear.png"}},
                                         {"Lightmap2", {"ice_light_clear.png"}},
                                         {"Bump", {"ice_bump.png"}},
                                         {"Reflection", {"ice.png"}}});
    builder.AddMaterial("Snowsparkle 01", {{"DiffuseAlpha", {"sparkle.png"}}});
    WoodlandPieces::AddGround(builder, "Landscape01", ground, 20000.0f, 0.0f);

    CottageFigures::AddCottage(builder, kCottage, "Glass_glass 01", "Cottage door 01");
    AddBox(builder, "Chimney01", "Chimney 01", {kCottage[0] + 200, kCottage[1] + 60, 560}, {45, 45, 110});
    AddCard(builder, "bb_Smoke01_02", "Smoke 01", {kCottage[0] + 200, kCottage[1] + 40, 820}, 110, 160);
    AddCard(builder, "bb_SmokeA", "Smoke lit 01", {kCottage[0] + 230, kCottage[1] + 20, 1050}, 150, 220);
    AddBox(builder, "Chimney02", "Chimney 01", {kCottage[0] - 250, kCottage[1] + 60, 540}, {35, 35, 90});
    AddCard(builder, "bb_SmokeChimney_West", "Smoke 01", {kCottage[0] - 250, kCottage[1] + 40, 780}, 90, 140);
    CottageFigures::AddLamp(builder, {300, -200, 0}, "Lamp_glass 01");

    // The frozen pond: ice over its west part, a floe in the open water at its east end.
    CottageKitParts::AddWater(builder, "Water01", 1800, 700, 800, 700);
    AddFlat(builder, "Ice01", "Ice 01_Ice01", {-800, 700, kIceLevel}, 1800, 700);
    AddFlat(builder, "Ice02", "Ice 01_Ice01", {1700, 650, kIceLevel}, 160, 110);
    QuadMesh bed;
    bed.AddBox({0, 700, -20}, {2400, 600, 10});
    bed.AddTo(builder, "Underwater_Rock01", "Rock 01");
    AddFlat(builder, "Land_road01", "Road 01", {-300, -900, 2}, 2400, 120);
    AddFlat(builder, "Land_road02", "Road 01", {-900, 700 + 900, 3}, 120, 600);

    const struct
    {
        float x, y, size;
    } firs[] = {{-2200, 2600, 2.0f}, {-1700, 3200, 2.4f}, {400, 2900, 2.2f}, {1400, 2500, 2.6f},
                {2600, 2200, 2.0f}, {-2900, 1000, 1.8f}, {3000, 900, 2.3f}, {-2400, -800, 1.6f}};
    for (size_t i = 0; i < std::size(firs); ++i)
        WoodlandPieces::AddFir(builder, Numbered("Fir%02d", static_cast<int>(i + 1)), firs[i].x, firs[i].y,
                               firs[i].size, firMaterial);

    // The snow falls from high over the lake; the cottage's surroundings keep free of it.
    builder.AddNode("Dummy_Snow01", "", F::Translation(0, 700, 2600));
    builder.AddNode("Dummy_NoSnow_Min01", "", F::Translation(kCottage[0] - 420, kCottage[1] - 300, -50));
    builder.AddNode("Dummy_NoSnow_Max01", "", F::Translation(kCottage[0] + 420, kCottage[1] + 300, 650));
    for (int i = 0; i < 3; ++i)
        AddBox(builder, Numbered("Shadow_Box%02d", i + 1), "Shadow box 01",
               {kCottage[0] - 300.0f + 300.0f * static_cast<float>(i), kCottage[1] - 420, 150}, {140, 120, 150});
    QuadMesh hidden;
    hidden.AddBox({0, 0, 0}, {50, 50, 50});
    hidden.AddTo(builder, "Landscape_shadow01", "Shadow box 01", F::Translation(0, 0, -500));
    AddFlat(builder, "Snowsparkle01", "Snowsparkle 01", {0, -500, 4}, 400, 400);
    CottageFigures::Bird().AddTo(builder, "Bird01", "Bird 01", F::Translation(0, 1500, 900));
    CottageKitParts::AddCottageCameras(builder);
    builder.AddCamera("Cam_shadow01", "", F::LookingAt({-400, -1300, 2400}, {-400, -1000, 0}),
                      F::Perspective(0.7f, 1.0f, 100.0f, 8000.0f));
}

bool WriteBelvoren(const std::string& path)
{
    F builder;
    // The loader makes these of the scene's glittering snow templates.
    builder.AddMaterial("Bump_Snow01", {{"Diffuse", {"snow.png"}},
                                        {"Light", {"snow_light_night.png"}},
                                        {"Bump", {"snow_bump.png"}},
                                        {"EnvAlpha", {"snow_open.png"}}});
    builder.AddMaterial("Bump_Roofsnow01", {{"Diffuse", {"snow.png"}},
                                            {"Alpha", {"snow_open.png"}},
                                            {"Light", {"snow_light_night.png"}},
                                            {"Bump", {"snow_bump.png"}},
                                            {"EnvAlpha", {"snow_open.png"}}});
    builder.AddMaterial("Fir snow 01", {{"Diffuse", {"fir_snow.png"}}});
    builder.AddMaterial("Lamps rope 01", {{"DiffuseAlpha", {"lamps_rope.png"}}});
    builder.AddMaterial("Toy 01", {{"Diffuse", {"toy_red.png"}}});
    builder.AddMaterial("Toy 02", {{"Diffuse", {"toy_blue.png"}}});
    builder.AddMaterial("Toy 03", {{"Diffuse", {"toy_blue.png"}}});
    builder.AddMaterial("Falling star 01", {{"DiffuseAlpha", {"falling_star.png"}}});
    AddSnowyCottage(builder, "Bump_Snow01", "Fir snow 01");
    // Snow on the roof's ridge.
    AddBox(builder, "Snow_roof01", "Bump_Roofsnow01", {kCottage[0], kCottage[1], 585}, {430, 40, 12});
    CottageFigures::AddStandingDog(builder, {-300, -300, 0});

    // A rope of lamps from the cottage to the lamp post.
    QuadMesh rope;
    rope.AddQuad({0, 0, 0}, {600, 0, 0}, {0, 0, 10});
    rope.AddQuad({0, 0, 0}, {-600, 0, 0}, {0, 0, 10});
    rope.AddTo(builder, "bb_Lamps_Rope01", "Lamps rope 01", F::Translation(-300, 0, 300));

    // The toys in the snow before the cottage, authored a hundred times larger.
    builder.AddNode("Dummy_Toys01", "", F::Translation(-600, 1500, 0));
    builder.AddNode("Dummy_Toys", "", F::Translation(5000, 5000, 0));
    AddBox(builder, "Toy07", "Toy 01", {0, 0, 3000}, {3000, 3000, 3000}, "Dummy_Toys");
    AddBox(builder, "Toy08", "Toy 02", {9000, 0, 2000}, {2000, 2000, 2000}, "Dummy_Toys");
    AddBox(builder, "Toy071", "Toy 03", {-9000, 3000, 1500}, {1500, 1500, 1500}, "Dummy_Toys");

    // The falling star: a streak high in the sky that turns about the node.
    builder.AddNode("Dummy_FallingStar01", "", F::Translation(-2000, 40000, 9000));
    QuadMesh streak;
    streak.AddQuad({0, 0, 6000}, {0, 2500, 0}, {0, 0, 60});
    streak.AddTo(builder, "FallingStar01", "Falling star 01", F::Identity(), "Dummy_FallingStar01");

    AddLight(builder, "Omni01", {-900, 1700, 220}, 1.0f, 0.7f, 0.35f, 1500);
    AddLight(builder, "Omni011", {300, -200, 320}, 1.0f, 0.85f, 0.6f, 1200);
    return builder.Write(path);
}

bool WriteRimeholt(const std::string& path)
{
    F builder;
    // Light maps for snow (frame 0) and clear sky (frame 1); the fence has one only.
    builder.AddMaterial("Snow_house 01", {{"Diffuse", {"snow.png"}}, {"Light", {"snow_light_snow.png", "snow_light_clear.png"}}});
    builder.AddMaterial("Snow_fence 01", {{"Diffuse", {"fence.png"}}, {"Light", {"snow_light_snow.png"}}});
    AddSnowyCottage(builder, "Snow_house 01", "Leaves");
    for (int i = 0; i < 6; ++i)
        AddBox(builder, Numbered("Fence%02d", i + 1), "Snow_fence 01",
               {-1500.0f + 250.0f * static_cast<float>(i), 1500, 60}, {110, 8, 60});
    AddLight(builder, "Omni01", {4000, 40000, 20000}, 1.0f, 0.97f, 0.9f, 200000);
    AddLight(builder, "Omni011", {-900, 1700, 220}, 1.0f, 0.8f, 0.5f, 1500);
    return builder.Write(path);
}

// The sky of the day cottage: a clear sky all round, and the clouds inside it.
bool WriteSkybox(const std::string& path)
{
    F builder;
    builder.AddMaterial("Skybox 01", {{"Diffuse", {"sky_clear.png"}}});
    builder.AddMaterial("Skybox 02", {{"DiffuseAlpha", {"sky_clouds.png"}}});
    QuadMesh sky;
    sky.AddBox({0, 0, 0}, {60000, 60000, 20000}, true);
    sky.AddTo(builder, "Skybox01", "Skybox 01");
    QuadMesh clouds;
    clouds.AddBox({0, 0, 0}, {55000, 55000, 18000}, true);
    clouds.AddTo(builder, "Skybox02", "Skybox 02");
    return builder.Write(path);
}

bool WritePointLights(const std::string& path)
{
    F builder;
    builder.AddNode("Point_Red_Lamp_01", "", F::Translation(-700, 0, 300));
    builder.AddNode("Point_Red_Lamp_02", "", F::Translation(100, 0, 300));
    return builder.Write(path);
}

bool SnowCottagesWritePictures(const std::string& folder)
{
    const auto at = [&folder](const std::string& name) { return folder + "/" + name; };
    const struct
    {
        const char* name;
        float r, g, b;
    } plain[] = {{"snow.png", 0.93f, 0.95f, 1.0f},          {"snow_light_night.png", 0.45f, 0.5f, 0.7f},
                 {"snow_light_snow.png", 0.75f, 0.78f, 0.85f}, {"snow_light_clear.png", 1.0f, 0.97f, 0.9f},
                 {"ice.png", 0.7f, 0.82f, 0.9f},             {"ice_light_snow.png", 0.7f, 0.72f, 0.8f},
                 {"ice_light_clear.png", 1.0f, 1.0f, 0.95f},  {"road.png", 0.55f, 0.5f, 0.48f},
                 {"fir_snow.png", 0.55f, 0.65f, 0.6f},       {"fence.png", 0.42f, 0.3f, 0.2f},
                 {"toy_red.png", 0.8f, 0.15f, 0.12f},        {"toy_blue.png", 0.15f, 0.3f, 0.8f},
                 {"smoke_light.png", 0.9f, 0.85f, 0.8f},     {"sky_clear.png", 0.45f, 0.65f, 0.92f}};
    bool ok = true;
    for (const auto& picture : plain)
        ok = ok && Picture(at(picture.name), 16, 16, [&picture](float u, float v) {
                 return Flat(picture.r, picture.g, picture.b, u, v, 0.08f);
             });
    ok = ok && Picture(at("snow_bump.png"), 64, 64, [](float u, float v) {
        // Few bright grains: the glitter.
        const float g = Grain(u * 9.0f, v * 9.0f);
        const float level = g > 0.93f ? 1.0f : 0.3f * g;
        return Rgba{level, level, 1.0f, 1.0f};
    });
    ok = ok && Picture(at("snow_open.png"), 16, 16, [](float, float) { return Rgba{1, 1, 1, 1}; });
    ok = ok && Picture(at("ice_bump.png"), 64, 64, [](float u, float v) {
        return Rgba{0.5f + 0.15f * (Grain(u * 3, v * 3) - 0.5f), 0.5f + 0.15f * (Grain(v * 3, u * 3) - 0.5f), 1, 1};
    });
    ok = ok && Picture(at("smoke.png"), 32, 64, [](float u, float v) {
        const float puff = Spot(u, v) * (0.6f + 0.4f * Grain(u * 4, v * 4));
        return Rgba{0.75f, 0.75f, 0.78f, std::min(0.8f, puff * 1.6f)};
    });
    ok = ok && Picture(at("lamps_rope.png"), 64, 8, [](float u, float v) {
        const float bulb = std::fabs(std::fmod(u * 8.0f, 1.0f) - 0.5f) < 0.12f && std::fabs(v - 0.5f) < 0.4f ? 1.0f : 0.0f;
        return bulb > 0.0f ? Rgba{1.0f, 0.25f, 0.15f, 1.0f} : Rgba{0.1f, 0.08f, 0.06f, 0.6f};
    });
    ok = ok && Picture(at("falling_star.png"), 64, 8, [](float u, float v) {
        const float tail = u * (1.0f - std::fabs(v - 0.5f) * 2.0f);
        return Rgba{1.0f, 0.97f, 0.85f, tail};
    });
    ok = ok && Picture(at("sparkle.png"), 16, 16, [](float u, float v) { return Rgba{1, 1, 1, 0.5f * Spot(u, v)}; });
    ok = ok && Picture(at("sky_clouds.png"), 64, 64, [](float u, float v) {
        const float cloud = std::clamp((Grain(u * 3, v * 2) - 0.4f) * 2.0f, 0.0f, 1.0f);
        return Rgba{0.85f, 0.86f, 0.9f, cloud};
    });
    return ok;
}

// Everything but the sky above 0.25 of the light.
const char* const kSnowValues = "Snowfall.NumParticlePerSecond 1500\n"
                                "Snowfall.ParticleLifeTimeFrom 10\nSnowfall.ParticleLifeTimeTo 14\n"
                                "Snowfall.ParticleStartTransparenceTime 1\nSnowfall.ParticleEndTransparenceTime 2\n"
                                "Snowfall.ParticleMaxTransparence 0.9\n"
                                "Snowfall.ParticleStartSizeFrom 4\nSnowfall.ParticleStartSizeTo 9\n"
                                "Snowfall.ParticleMoveSpeedFrom 80\nSnowfall.ParticleMoveSpeedTo 140\n"
                                "Snowfall.ParticleNoiseMoveStrength_x 40\nSnowfall.ParticleNoiseMoveStrength_y 40\n"
                                "Snowfall.ParticleNoiseMoveFrequency 0.3\nSnowfall.WindowWidth 3000\n"
                                "Snowfall.Renderer.NumWidthParticles 2\nSnowfall.Renderer.NumHeightParticles 2\n"
                                "Snowfall.Renderer.NumParticlesOnTexture 4\n"
                                "Snowfall.EmitterAreaRadius 3000\nSnowfall.EmitterDispersionRadius 0.3\n"
                                "Ice.Bump.Fresnel 0.3\nIce.Bump.ProjectionScale.x 1\nIce.Bump.ProjectionScale.y 1\n"
                                "Ice.Bump.ProjectionScale.z 1\nIce.Bump.ReflectIntencity 0.02\n"
                                "Ice.Bump.ReflectionColor.R 0.8\nIce.Bump.ReflectionColor.G 0.85\n"
                                "Ice.Bump.ReflectionColor.B 0.95\nIce.Bump.Tile 6\nIce.Bump.SpecularPower 12\n"
                                "Ice.Blur_UseAdvancedSettings 1\nIce.Blur_IterNum 2\nIce.Blur_StepNum 8\n"
                                "Ice.Blur_Disp 0.0006\n"
                                "SmokeTextured.Noise.Scale 0.002\nSmokeTextured.Noise.Frequency 0.4\n"
                                "SmokeTextured.Noise.Strength 40\nSmokeTextured.Noise.NoiseMove_Speed 0.3\n"
                                "SmokeTextured.TextureAnim_Speed.01_02 0.05\nSmokeTextured.TextureAnim_Speed.1_1 0.04\n"
                                "SmokeTextured.TextureAnim_Speed.Chimney_West 0.06\n"
                                "ControlledCamera.NearPlane 10\nControlledCamera.FarPlane 400000\n"
                                "Camera.InterpolationSpeed 300\nCamera.WaitInPositionMin 5\nCamera.WaitInPositionMax 10\n"
                                "Camera.BlackTime 1.5\nCamera.StaticCamerasInRowMin 3\nCamera.StaticCamerasInRowMax 3\n"
                                "Shadow.Texture.Width 1024\nShadow.Texture.Height 1024\nShadow.CameraFov 0.7\n"
                                "Shadow.AspectRatio 1\nShadow.Blur.ResultTextureSize 256\nShadow.Blur.TotalBlur 3\n"
                                "Shadow.Color.R 0.2\nShadow.Color.G 0.22\nShadow.Color.B 0.3\n"
                                "Boids.AreaPosition.x 0\nBoids.AreaPosition.y 1500\nBoids.AreaPosition.z 1100\n"
                                "Boids.AreaDimension.x 3000\nBoids.AreaDimension.y 1600\nBoids.AreaDimension.z 500\n"
                                "Boids.NumBoids_5 8\nBoids.SetToAll.Speed 260\nBoids.SetToAll.CollisionCheckRadius 120\n";

const char* const kBelvorenValues = "Ambient.r 0.3\nAmbient.g 0.32\nAmbient.b 0.45\n"
                                    "Water.Reflection.Color.R 0.45\nWater.Reflection.Color.G 0.5\n"
                                    "Water.Reflection.Color.B 0.65\nWater.Refraction.ShadeColor.R 0.3\n"
                                    "Water.Refraction.ShadeColor.G 0.35\nWater.Refraction.ShadeColor.B 0.45\n"
                                    "Water.Refraction.FogColor.R 0.03\nWater.Refraction.FogColor.G 0.06\n"
                                    "Water.Refraction.FogColor.B 0.1\nStarrySky.SpeedUpFactor 0\n"
                                    "Ice.Bump.SpecularLevel 1\n"
                                    "Snowfall.Effect.Light.Color.r 1\nSnowfall.Effect.Light.Color.g 0.75\n"
                                    "Snowfall.Effect.Light.Color.b 0.45\nSnowfall.Effect.Light.Position.x -900\n"
                                    "Snowfall.Effect.Light.Position.y 1700\nSnowfall.Effect.Light.Position.z 220\n"
                                    "Snowfall.Effect.Light.Radius 900\nSnowfall.Effect.Light.ColorBlendDistance 500\n"
                                    "Snowfall.Effect.ParticleColor.r 0.8\nSnowfall.Effect.ParticleColor.g 0.85\n"
                                    "Snowfall.Effect.ParticleColor.b 1\n"
                                    "BumpMaterials.Snow01.SpecularLevel 1.5\nBumpMaterials.Snow01.SpecularPower 6\n"
                                    "BumpMaterials.Snow01.SpecLightmapDamping 0.3\nBumpMaterials.Snow01.BumpTile 700\n"
                                    "FallingStar.Speed -2\nFallingStar.TimeBetweenStarsMin 8\n"
                                    "FallingStar.TimeBetweenStarsMax 20\nFallingStar.AngleDispersionMin 5\n"
                                    "FallingStar.AngleDispersionMax 30\n"
                                    "Sounds.BarkingDog.MinDistance 300\nSounds.BarkingDog.MaxDistance 6000\n";

const char* const kRimeholtValues = "Ambient.r 0.55\nAmbient.g 0.58\nAmbient.b 0.62\n"
                                    "Water.Reflection.Color.R 0.8\nWater.Reflection.Color.G 0.85\n"
                                    "Water.Reflection.Color.B 0.9\nWater.Refraction.ShadeColor.R 0.6\n"
                                    "Water.Refraction.ShadeColor.G 0.7\nWater.Refraction.ShadeColor.B 0.75\n"
                                    "Water.Refraction.FogColor.R 0.2\nWater.Refraction.FogColor.G 0.3\n"
                                    "Water.Refraction.FogColor.B 0.35\n"
                                    "Ice.Bump.SpecularLevelSnow 0.4\nIce.Bump.SpecularLevelNoSnow 1.2\n"
                                    "Snowfall.NumParticlesPerSecondSnow 1500\nSnowfall.NumParticlesPerSecondNoSnow 0\n"
                                    "States.TransitionTime 20\nStates.States.Snow.Time 60\nStates.States.NoSnow.Time 60\n"
                                    "Fog.Color1.r 0.75\nFog.Color1.g 0.82\nFog.Color1.b 0.9\n"
                                    "Fog.Color2.r 0.82\nFog.Color2.g 0.84\nFog.Color2.b 0.88\n"
                                    "Fog.Density1 0.00002\nFog.Density2 0.0002\n"
                                    "Fog.WaterDensity1 0.00001\nFog.WaterDensity2 0.0001\n"
                                    "Fog.Mode 1.5\nFog.LinearStart 0\nFog.LinearEnd 0\n"
                                    "ShadowVolumes.MinFactor_01 0.5\nShadowVolumes.FadeTime_01 1\n"
                                    "Sounds.Birds.MaxVolume 60\nSounds.MusicFadeInOutPeriod 10\n";

bool SnowCottagesWriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder, {{"music02.ogg", KitSound::MusicFestive, 8.0},
                                     {"birds01.ogg", KitSound::BirdChorus, 4.0}});
}
}

bool SnowCottages::Write(const std::string& folder)
{
    const std::string shared(CottageKitParts::kSharedValues);
    return WriteBelvoren(folder + "/Belvoren.SSS") && WriteRimeholt(folder + "/Rimeholt.SSS") &&
           WriteSkybox(folder + "/Skybox2048.SSS") && WritePointLights(folder + "/Point_lights.SSS") &&
           KitText::WriteText(folder + "/MultiLightmapMaterials.txt", "Snow_house 01\nSnow_fence 01\nNo_such_material 01\n") &&
           KitText::WriteText(folder + "/Belvoren_values.txt", shared + kSnowValues + kBelvorenValues) &&
           KitText::WriteText(folder + "/Rimeholt_values.txt", shared + kSnowValues + kRimeholtValues) &&
           SnowCottagesWritePictures(folder + "/Textures") && SnowCottagesWriteSounds(folder + "/Sounds");
}
