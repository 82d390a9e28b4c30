#include "CottageKit.h"

#include "CottageFigures.h"
#include "CottageKitParts.h"
#include "SnowCottages.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <KitFigures.h>
#include <KitText.h>
#include <QuadMesh.h>
#include <SnowKitPieces.h>
#include <KitSounds.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>
#include <StarrySkySceneWriter.h>
#include <WoodlandPictures.h>
#include <WoodlandPieces.h>
#include <WoodlandUnits.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using WoodlandPictures::FlameFrame;
using WoodlandPictures::Grain;
using WoodlandPictures::Painted;
using WoodlandPictures::Rgba;
using WoodlandPictures::Spot;
using Vec = CottageFigures::Vec;
using CottageKitParts::AddCottageCameras;
using CottageKitParts::AddSharedMaterials;
using CottageKitParts::AddWater;
using CottageKitParts::Flat;
using CottageKitParts::Picture;

constexpr int kFlameFrames = 6;
// The lake (and the pond): a level quad of the water material.
constexpr float kWaterLevel = 6.0f;

const SnowKitPieces::WalkGrid kField{CottageKit::kFieldLeft, CottageKit::kFieldBottom, CottageKit::kFieldCell,
                                     CottageKit::kFieldColumns, CottageKit::kFieldRows};

float FieldX(float u)
{
    return CottageKit::kFieldLeft + u * CottageKit::kFieldColumns * CottageKit::kFieldCell;
}

float FieldY(float v)
{
    return CottageKit::kFieldBottom + v * CottageKit::kFieldRows * CottageKit::kFieldCell;
}
}

namespace CottageKitParts
{
void AddWater(F& builder, const std::string& name, float x, float y, float halfX, float halfY)
{
    QuadMesh water;
    // The water's material culls back faces (the scene's own materials draw
    // the other winding): its quad runs the other way round so that it faces the sky.
    water.AddQuad({x, y, kWaterLevel}, {-halfX, 0, 0}, {0, halfY, 0});
    water.AddTo(builder, name, "Water_lake 01");
}

void AddSharedMaterials(F& builder)
{
    builder.AddMaterial("Water_lake 01", {{"Diffuse", {"water.png"}}, {"Bump", {"water_bump.png"}}});
    builder.AddMaterial("Cottage wall 01", {{"Diffuse", {"cottage_wall.png"}}});
    builder.AddMaterial("Cottage roof 01", {{"Diffuse", {"cottage_roof.png"}}});
    builder.AddMaterial("Candle 01", {{"Diffuse", {"candle.png"}}});
    builder.AddMaterial("Lamp metal 01", {{"Diffuse", {"lamp_metal.png"}}});
    builder.AddMaterial("Halo 01", {{"DiffuseAlpha", {"halo.png"}}});
    builder.AddMaterial("Dog fur 01", {{"Diffuse", {"dog_fur.png"}}});
    builder.AddMaterial("Rock 01", {{"Diffuse", {"rock.png"}}});
    builder.AddMaterial("Bird 01", {{"Diffuse", {"bird.png"}}});
    builder.AddMaterial("Shadow box 01", {{"Diffuse", {"rock.png"}}});
}

// The cottage cameras: groups 1 to 4 of two positions each, looking from the
// lake's near side at the cottage, the lamp, the boat and the dog.
void AddCottageCameras(F& builder)
{
    const F::Matrix lens = F::Perspective(0.85f, 16.0f / 9.0f, 10.0f, 200000.0f);
    // Each camera sits on a node of its own name: the main camera's is the node that glides and rocks.
    builder.AddCamera("MainCamera01", "", F::Translation(0, -2600, 220), lens);
    const struct
    {
        Vec eye, target;
    } views[4][2] = {
        {{{-400, -2600, 220}, {-900, 2100, 250}}, {{300, -2500, 200}, {-900, 2100, 250}}},
        {{{900, -1900, 180}, {300, -200, 250}}, {{1300, -1600, 200}, {300, -200, 250}}},
        {{{1900, -1200, 260}, {1200, 120, 30}}, {{2200, -500, 240}, {1200, 120, 30}}},
        {{{-1500, -1900, 160}, {-300, -300, 60}}, {{-1900, -1400, 170}, {-300, -300, 60}}},
    };
    for (int g = 0; g < 4; ++g)
    {
        for (int n = 0; n < 2; ++n)
        {
            const Vec& eye = views[g][n].eye;
            const Vec& target = views[g][n].target;
            const std::string suffix = Numbered("%02d", g + 1) + Numbered("_%02d", n + 1);
            builder.AddCamera("Camera_d" + suffix, "", F::LookingAt(eye, target), lens);
            builder.AddNode("Camera_dummy" + suffix, "", F::Translation(target[0], target[1], target[2]));
        }
    }
    // A recorded flight over the lake towards the cottage: 10 s long, played in 20 s.
    ScenePack::Camera& flight =
        builder.AddCamera("Camera_t01_20_01", "", F::LookingAt({1600, -1800, 400}, {-900, 2100, 200}), lens);
    F::AddFrame(*flight.mutable_object(), 10000, F::LookingAt({-200, -300, 260}, {-900, 2100, 200}));
    flight.mutable_object()->set_animtimeend(10000);
}

}

namespace
{
void AddNightSky(F& builder)
{
    builder.AddMaterial("Moon 01", {{"DiffuseAlpha", {"moon.png"}}});
    builder.AddMaterial("Skygradient 01", {{"DiffuseAlpha", {"sky_gradient.png"}}});
    QuadMesh moon;
    moon.AddQuad({0, 0, 0}, {900, 0, 0}, {0, 0, 900});
    moon.AddTo(builder, "Moon01", "Moon 01", F::Translation(-6000, 40000, 9000));
    QuadMesh gradient;
    gradient.AddBox({0, 0, 0}, {60000, 60000, 20000}, true);
    gradient.AddTo(builder, "Skygradient01", "Skygradient 01");
    ScenePack::Light& moonlight =
        builder.AddLight("Moon_light01", "", ScenePack::Light::POINT, F::Translation(-6000, 30000, 12000));
    moonlight.mutable_diffuse()->set_r(0.4f);
    moonlight.mutable_diffuse()->set_g(0.48f);
    moonlight.mutable_diffuse()->set_b(0.7f);
    moonlight.set_range(100000.0f);
    moonlight.set_attenconst(1.0f);
}

bool WriteMorrowick(const std::string& path)
{
    F builder;
    AddSharedMaterials(builder);
    builder.AddMaterial("Grass night 01", {{"Diffuse", {"grass_night.png"}}});
    builder.AddMaterial("Glass_glass 01", {{"DiffuseAlpha", {"window_glow.png"}}});
    builder.AddMaterial("Lamp_glass 01", {{"DiffuseAlpha", {"lamp_glass.png"}}});
    builder.AddMaterial("Cottage door 01", {{"Diffuse", {"cottage_door.png"}}});
    builder.AddMaterial("Boat wood 01", {{"Diffuse", {"boat_wood.png"}}});
    builder.AddMaterial("Boat seat 01", {{"Diffuse", {"boat_wood.png"}}});
    builder.AddMaterial("Boat clip 01", {{"Diffuse", {"boat_wood.png"}}});
    builder.AddMaterial("Rope 01", {{"Diffuse", {"rope.png"}}});
    builder.AddMaterial("Fir 01", {{"Diffuse", {"fir.png"}}});
    WoodlandPieces::AddGround(builder, "Landscape01", "Grass night 01", 20000.0f, 0.0f);
    AddWater(builder, "Water01", 0, 700, 2600, 700);
    QuadMesh bed;
    bed.AddBox({0, 700, -20}, {2400, 600, 10});
    bed.AddTo(builder, "Underwater_Rock01", "Rock 01");
    CottageFigures::AddCottage(builder, {-900, 2100, 0}, "Glass_glass 01", "Cottage door 01");
    CottageFigures::AddLamp(builder, {300, -200, 0}, "Lamp_glass 01");
    CottageFigures::AddBoat(builder, {1000, 160, kWaterLevel});
    CottageFigures::AddStandingDog(builder, {-300, -300, 0});
    const struct
    {
        float x, y, size;
    } firs[] = {{-2200, 2600, 2.0f}, {-1700, 3200, 2.4f}, {400, 2900, 2.2f}, {1400, 2500, 2.6f},
                {2600, 2200, 2.0f}, {-2900, 1000, 1.8f}, {3000, 900, 2.3f}, {-2400, -800, 1.6f}};
    for (size_t i = 0; i < std::size(firs); ++i)
        WoodlandPieces::AddFir(builder, Numbered("Fir%02d", static_cast<int>(i + 1)), firs[i].x, firs[i].y,
                               firs[i].size, "Fir 01");
    // What the shadows hide and what the scene only keeps for its shading.
    QuadMesh hidden;
    hidden.AddBox({0, 0, 0}, {50, 50, 50});
    hidden.AddTo(builder, "Landscape_shadow01", "Shadow box 01", F::Translation(0, 0, -500));
    hidden.AddTo(builder, "Shadow_Box01", "Shadow box 01", F::Translation(-900, 2100, 200));
    CottageFigures::Bird().AddTo(builder, "Bird01", "Bird 01", F::Translation(0, 1500, 900));
    AddNightSky(builder);
    AddCottageCameras(builder);
    // The people's shadow camera, high over their field.
    builder.AddCamera("Cam_shadow01", "",
                      F::LookingAt({FieldX(0.5f), FieldY(0.5f) - 300, 2400}, {FieldX(0.5f), FieldY(0.5f), 0}),
                      F::Perspective(0.7f, 1.0f, 100.0f, 8000.0f));
    ScenePack::Light& window =
        builder.AddLight("Window_light01", "", ScenePack::Light::POINT, F::Translation(-900, 1700, 220));
    window.mutable_diffuse()->set_r(1.0f);
    window.mutable_diffuse()->set_g(0.7f);
    window.mutable_diffuse()->set_b(0.35f);
    window.set_range(1500.0f);
    window.set_attenconst(1.0f);
    window.set_attenlinear(0.001f);
    return builder.Write(path);
}

// The family: the daughter and the son playing, the parents on the bench and hugging by the pond.
void AddFamily(F& builder)
{
    builder.AddMaterial("Family dress 01", {{"Diffuse", {"coat_red.png"}}});
    builder.AddMaterial("Family shirt 01", {{"Diffuse", {"coat_blue.png"}}});
    builder.AddMaterial("Family coat 01", {{"Diffuse", {"coat_green.png"}}});
    builder.AddMaterial("Family coat 02", {{"Diffuse", {"coat_brown.png"}}});
    const struct
    {
        const char* name;
        const char* head;
        Vec at;
        float size;
        bool sitting;
        const char* material;
    } members[] = {
        {"Daughter", "Daughter_armature#CC_Base_NeckTwist02", {-200, -700, 0}, 0.7f, false, "Family dress 01"},
        {"Son", "Son_armature#CC_Base_NeckTwist02", {150, -760, 0}, 0.75f, false, "Family shirt 01"},
        {"Father_sit", "Father_sit_armature#Father_sit Head", {-700, -300, 0}, 1.0f, true, "Family coat 01"},
        {"Mother_sit", "Mother_sit_armature#Mother_sit Head", {-560, -300, 0}, 0.95f, true, "Family dress 01"},
        {"Father_hug", "Father_hug_armature#Father_sit Head", {600, -250, 0}, 1.0f, false, "Family coat 02"},
        {"Mother_hug", "Mother_hug_armature#Mother_sit Head", {650, -200, 0}, 0.95f, false, "Family coat 01"},
    };
    for (const auto& member : members)
        CottageFigures::AddFamilyMember(builder, member.name, member.head, std::string(member.name) +
                                        "_viewdirection_dummy", member.at, member.size, member.sitting, member.material);
}

bool WriteQuillstead(const std::string& path)
{
    F builder;
    AddSharedMaterials(builder);
    WoodlandPieces::AddMaterials(builder);
    builder.AddMaterial("Bump_Windows_01", {{"DiffuseAlpha", {"window_day.png"}}});
    builder.AddMaterial("Bump_Doors_01", {{"Diffuse", {"cottage_door.png"}}});
    builder.AddMaterial("Bump_pickup_01", {{"Diffuse", {"pickup.png"}}});
    builder.AddMaterial("Glass_lamp 01", {{"DiffuseAlpha", {"lamp_glass.png"}}});
    builder.AddMaterial("Duck 01", {{"Diffuse", {"duck.png"}}});
    builder.AddMaterial("Abovewater sky 01", {{"Diffuse", {"sky.png"}}});
    WoodlandPieces::AddGround(builder, "Meadow01", "Grass 01", 20000.0f, 0.0f);
    AddWater(builder, "Water01", 0, 900, 2200, 600);
    QuadMesh rock;
    rock.AddBox({0, 0, 0}, {160, 120, 40});
    rock.AddTo(builder, "Underwater_Rock01", "Rock 01", F::Translation(-400, 800, -30));
    QuadMesh sky;
    sky.AddBox({0, 0, 0}, {40000, 40000, 15000}, true);
    sky.AddTo(builder, "Abovewater_Skybox01", "Abovewater sky 01");
    CottageFigures::AddCottage(builder, {-700, 2200, 0}, "Bump_Windows_01", "Bump_Doors_01");
    CottageFigures::AddLamp(builder, {-200, 1500, 0}, "Glass_lamp 01");
    QuadMesh pickup;
    pickup.AddBox({0, 0, 70}, {200, 90, 50});
    pickup.AddBox({90, 0, 150}, {70, 85, 40});
    pickup.AddTo(builder, "Pickup01", "Bump_pickup_01", F::Translation(900, 1900, 0));
    for (int i = 0; i < 3; ++i)
        WoodlandPieces::AddOak(builder, Numbered("Oak%02d", i + 1), -2200.0f + 1900.0f * static_cast<float>(i),
                               3200.0f + 300.0f * static_cast<float>(i % 2), 1.6f);
    AddFamily(builder);
    CottageFigures::AddSittingDog(builder, {-400, -420, 0});
    CottageFigures::Duck().AddTo(builder, "Duck1", "Duck 01", F::Translation(500, 800, kWaterLevel));
    // The sun, low over the cottage; its flare stands at the dummy.
    QuadMesh sun;
    sun.AddQuad({0, 0, 0}, {2200, 0, 0}, {0, 0, 2200});
    builder.AddNode("Sun_node01", "", F::Translation(4000, 40000, 7000));
    sun.AddTo(builder, "Sun_billboard_01", "Cottage/Sun", F::Identity(), "Sun_node01");
    builder.AddNode("Dummy_sun01", "", F::Translation(4000, 40000, 7000));
    ScenePack::Light& sunlight =
        builder.AddLight("Sun_light01", "", ScenePack::Light::POINT, F::Translation(4000, 40000, 20000));
    sunlight.mutable_diffuse()->set_r(1.0f);
    sunlight.mutable_diffuse()->set_g(0.95f);
    sunlight.mutable_diffuse()->set_b(0.85f);
    sunlight.set_range(200000.0f);
    sunlight.set_attenconst(1.0f);
    builder.AddNode("Dummy_sound_bells01", "", F::Translation(-3000, 6000, 800));
    builder.AddNode("Dummy_sound_river01", "", F::Translation(2000, 900, 10));
    builder.AddNode("Dummy_sound_river02", "", F::Translation(-2000, 1100, 10));
    // The framework's cameras: two walks along the pond.
    const F::Matrix lens = F::Perspective(0.85f, 16.0f / 9.0f, 10.0f, 200000.0f);
    ScenePack::Camera& first =
        builder.AddCamera("Camera01_01", "", F::LookingAt({-600, -2200, 200}, {-300, 600, 150}), lens);
    F::AddFrame(*first.mutable_object(), 20000, F::LookingAt({400, -2000, 200}, {-300, 600, 150}));
    ScenePack::Camera& second =
        builder.AddCamera("Camera02_01", "", F::LookingAt({1500, -1200, 180}, {-400, -200, 100}), lens);
    F::AddFrame(*second.mutable_object(), 20000, F::LookingAt({1200, -1600, 200}, {-400, -200, 100}));
    // The depth shadows' camera looks straight down on the family.
    builder.AddCamera("Camera_shadow_global_01", "", F::LookingAt({0, -600, 3000}, {0, -500, 0}),
                      F::Orthographic(3000.0f, 2000.0f, 100.0f, 6000.0f));
    return builder.Write(path);
}

bool WriteUnits(const std::string& path)
{
    F builder;
    builder.AddMaterial("Walker 01", {{"Diffuse", {"coat_red.png"}}});
    builder.AddMaterial("Walker 02", {{"Diffuse", {"coat_green.png"}}});
    builder.AddMaterial("Lantern 01", {{"Diffuse", {"lamp_metal.png"}}});
    builder.AddMaterial("Walk field 01", {{"Diffuse", {"path.png"}}});
    SnowKitPieces::WalkField(kField).AddTo(builder, "Unit_walk01", "Walk field 01");
    KitFigures::AddWalker(builder, 1, FieldX(0.1f), FieldY(0.3f), "Walker 01", true);
    KitFigures::AddWalker(builder, 2, FieldX(0.9f), FieldY(0.7f), "Walker 02", false);
    return builder.Write(path);
}

bool WriteRabbit(const std::string& path)
{
    F builder;
    builder.AddMaterial("Rabbit_fur 01", {{"Diffuse", {"rabbit_fur.png"}}});
    AddRigidFigure(builder, "Rabbit_01", "Rabbit_fur 01", SittingRabbit(), FieldX(0.5f), FieldY(0.5f), 0);
    return builder.Write(path);
}

bool WriteButterflies(const std::string& path)
{
    F builder;
    builder.AddMaterial("Butterfly 01", {{"DiffuseAlpha", {"butterfly.png"}}});
    builder.AddNode("Butterflyarea_center01", "", F::Translation(0, -300, 150));
    builder.AddNode("Butterflyarea_height01", "", F::Translation(0, -300, 250));
    builder.AddNode("Butterflyarea_radius01", "", F::Translation(900, -300, 150));
    builder.AddNode("Dummy_butterfly01", "", F::Translation(0, -300, 150));
    // The wings sit on "Butterfly01", so that the swarm's clones are "Butterfly01_00", ...
    CottageFigures::Butterfly().AddTo(builder, "Butterfly01", "Butterfly 01", F::Identity(), "Dummy_butterfly01");
    return builder.Write(path);
}

// Two walkers go to and fro across their field; the rabbit, where its scene is loaded, hops about.
std::string UnitsScript()
{
    const auto at = [](float u, float v) {
        return "Vector(" + std::to_string(FieldX(u)) + ", " + std::to_string(FieldY(v)) + ", 0)";
    };
    const auto spot = [](float u, float v) { return "{" + std::to_string(FieldX(u)) + ", " + std::to_string(FieldY(v)) + "}"; };
    return "-- The cottage's people walk to and fro; the rabbit hops where it is loaded.\n"
           "UnitSurface = \"Unit_walk01\"\n"
           "LoadSurface = true\n"
           "Ways = {\n"
           "    {unit = \"Walker01\", dummy = \"Unit01_Dummy\", mesh = \"Unit01\", bone = \"Unit01_Bip01\", name = \"Man01\",\n"
           "     from = " + at(0.1f, 0.3f) + ", to = " + at(0.9f, 0.3f) + "},\n"
           "    {unit = \"Walker02\", dummy = \"Unit02_Dummy\", mesh = \"Unit02\", bone = \"Unit02_Bip01\", name = \"Woman01\",\n"
           "     from = " + at(0.9f, 0.7f) + ", to = " + at(0.15f, 0.75f) + "},\n"
           "}\n"
           "function Proxy:Init() end\n"
           "function Proxy:Render() end\n"
           "function Manager:Init()\n"
           "    for _, way in ipairs(Ways) do\n"
           "        local unit = self:AddUnit(way.dummy, way.mesh, way.unit, \"Walk\")\n"
           "        if unit then\n"
           "            unit:SetVariable(\"OrigName\", way.name)\n"
           "            unit:AddSkeletalAnimation(\"Walk\", way.bone, \"\", 0, 24)\n"
           "            unit:ForceSetPosition(way.from[1], way.from[2], way.from[3])\n"
           "        end\n"
           "    end\n"
           "    if Proxy:GetScene():HasObject(\"Rabbit_01_Dummy\") then\n"
           "        self:AddUnit(\"Rabbit_01_Dummy\", \"Rabbit_01\", \"Rabbit_01\", \"Hop\"):SetSpeed(90)\n"
           "    end\n"
           "end\n"
           "function Unit:Hop()\n" +
           HopBetweenSpots("{ " + spot(0.3f, 0.4f) + ", " + spot(0.7f, 0.6f) + " }") + "end\n" +
           SnowKitPieces::kToAndFroWalk;
}
}

const char* const CottageKitParts::kSharedValues = "Water.ReflectionTexture.Hi.Width 512\n"
                                  "Water.RefractionTexture.Hi.Width 512\n"
                                  "Water.DepthTexture.Hi.Width 256\n"
                                  "Water.Reflection.FresnelPow 2\n"
                                  "Water.Refraction.Attenuation 0.15\n"
                                  "Flames.FPS_From 20\n"
                                  "Flames.FPS_To 30\n"
                                  "LampGlass.FresnelPow 3\n"
                                  "LampGlass.MinReflect 0.5\n"
                                  "LampGlass.ReflectFactor 0.9\n"
                                  "RopeRotation.Strength 0.1\n"
                                  "RopeRotation.Speed 1\n"
                                  "Units.People.Speeds.Man01 110\n"
                                  "Units.People.OrigSpeeds.Man01 110\n"
                                  "Units.People.Speeds.Woman01 90\n"
                                  "Units.People.OrigSpeeds.Woman01 100\n"
                                  "Sounds.Ambient.MaxVolume 0.6\n"
                                  "Sounds.RolloffFactor 1\n";

namespace
{
const char* const kMorrowickValues = "Ambient.r 0.16\nAmbient.g 0.18\nAmbient.b 0.28\n"
                                     "Water.Reflection.Color.R 0.45\nWater.Reflection.Color.G 0.5\n"
                                     "Water.Reflection.Color.B 0.65\n"
                                     "Water.Refraction.ShadeColor.R 0.3\nWater.Refraction.ShadeColor.G 0.35\n"
                                     "Water.Refraction.ShadeColor.B 0.45\nWater.Refraction.FogColor.R 0.03\n"
                                     "Water.Refraction.FogColor.G 0.06\nWater.Refraction.FogColor.B 0.1\n"
                                     "ControlledCamera.NearPlane 10\n"
                                     "ControlledCamera.FarPlane 400000\n"
                                     "Camera.InterpolationSpeed 300\n"
                                     "Camera.WaitInPositionMin 5\n"
                                     "Camera.WaitInPositionMax 10\n"
                                     "Camera.BlackTime 1.5\n"
                                     "Camera.StaticCamerasInRowMin 3\n"
                                     "Camera.StaticCamerasInRowMax 3\n"
                                     "Camera.Translation.Strength.x 4\nCamera.Translation.Strength.y 0\n"
                                     "Camera.Translation.Strength.z 3\nCamera.Translation.Frequency.x 0.2\n"
                                     "Camera.Translation.Frequency.y 0.2\nCamera.Translation.Frequency.z 0.25\n"
                                     "Camera.Rotation.Strength.x 0.01\nCamera.Rotation.Strength.y 0.01\n"
                                     "Camera.Rotation.Strength.z 0\nCamera.Rotation.Frequency.x 0.15\n"
                                     "Camera.Rotation.Frequency.y 0.2\nCamera.Rotation.Frequency.z 0.1\n"
                                     "Boat.Noise.Rotation.Strength.x 0.03\nBoat.Noise.Rotation.Strength.y 0.02\n"
                                     "Boat.Noise.Rotation.Strength.z 0\nBoat.Noise.Rotation.Frequency.x 0.3\n"
                                     "Boat.Noise.Rotation.Frequency.y 0.25\nBoat.Noise.Rotation.Frequency.z 0.2\n"
                                     "Boat.Noise.Translation.Strength.x 0\nBoat.Noise.Translation.Strength.y 0\n"
                                     "Boat.Noise.Translation.Strength.z 3\nBoat.Noise.Translation.Frequency.x 0.2\n"
                                     "Boat.Noise.Translation.Frequency.y 0.2\nBoat.Noise.Translation.Frequency.z 0.3\n"
                                     "Shadow.Texture.Width 1024\nShadow.Texture.Height 1024\n"
                                     "Shadow.CameraFov 0.7\nShadow.AspectRatio 1\n"
                                     "Shadow.Blur.ResultTextureSize 256\nShadow.Blur.TotalBlur 3\n"
                                     "Shadow.Color.R 0.12\nShadow.Color.G 0.13\nShadow.Color.B 0.2\n"
                                     "StarrySky.SpeedUpFactor 0\n"
                                     "Sounds.BarkingDog.MinDistance 300\nSounds.BarkingDog.MaxDistance 6000\n"
                                     "Boids.AreaPosition.x 0\nBoids.AreaPosition.y 1500\nBoids.AreaPosition.z 1100\n"
                                     "Boids.AreaDimension.x 3000\nBoids.AreaDimension.y 1600\nBoids.AreaDimension.z 500\n"
                                     "Boids.NumBoids_5 10\nBoids.SetToAll.Speed 260\n"
                                     "Boids.SetToAll.CollisionCheckRadius 120\n"
                                     "Boids.RenderAreaBoundingBox 0\nBoids.DrawObstacles 0\n";

const char* const kQuillsteadValues = "Ambient.r 0.5\nAmbient.g 0.5\nAmbient.b 0.48\n"
                                      "Water.Reflection.Color.R 0.8\nWater.Reflection.Color.G 0.85\n"
                                      "Water.Reflection.Color.B 0.9\n"
                                      "Water.Refraction.ShadeColor.R 0.7\nWater.Refraction.ShadeColor.G 0.85\n"
                                      "Water.Refraction.ShadeColor.B 0.8\nWater.Refraction.FogColor.R 0.1\n"
                                      "Water.Refraction.FogColor.G 0.3\nWater.Refraction.FogColor.B 0.3\n"
                                      "SunAlpha 0.6\nSunScale 1\n"
                                      "Metal.SpecularFactor 1\nMetal.FresnelPow 3\nMetal.MinReflect 0.5\n"
                                      "Metal.ReflectFactor 0.9\nWindows.SpecularFactor 0.5\nWindows.FresnelPow 2\n"
                                      "Windows.MinReflect 0.2\nWindows.ReflectFactor 0.6\nLampGlass.SpecularFactor 1\n"
                                      "HeadRotation.TargetMaxDistance 2000\nHeadRotation.CameraMaxDistance 3000\n"
                                      "Butterflies.Scale 3\nButterflies.Number 4\n"
                                      "Butterflies.Strength.x 150\nButterflies.Strength.y 150\nButterflies.Strength.z 60\n"
                                      "Butterflies.Speed.From 100\nButterflies.Speed.To 200\n"
                                      "DepthShadows.Enable 1\n"
                                      "Sounds.ChurchBells.TimeMin 40\nSounds.ChurchBells.TimeMax 90\n"
                                      "Sounds.ChurchBells.MinDist 2000\nSounds.River.MinDist 400\n";

std::string ShadowLists(const std::string& which)
{
    if (which == "ToUnits_Casters")
        return "Cottage_walls01\nOak0[0-9]\n";
    if (which == "ToUnits_Receivers")
        return "Dog_sit\n";
    if (which == "FromUnits_Casters")
        return "Pickup01\n";
    // Each receiver of the people's shadows with its options: the meadow gets
    // its own material, the path its own threshold, the cottage both.
    return "Meadow01 clone_material\n"
           "Unit_walk01 custom_threshold\n"
           "Cottage_walls01 clone_material_custom_threshold_custom_depthbias\n";
}

bool CottageKitWritePictures(const std::string& folder)
{
    const auto at = [&folder](const std::string& name) { return folder + "/" + name; };
    bool ok = WoodlandPictures::Write(folder);
    const struct
    {
        const char* name;
        float r, g, b;
    } plain[] = {{"grass_night.png", 0.1f, 0.16f, 0.1f},  {"cottage_roof.png", 0.35f, 0.2f, 0.14f},
                 {"cottage_door.png", 0.3f, 0.18f, 0.1f}, {"candle.png", 0.95f, 0.9f, 0.78f},
                 {"lamp_metal.png", 0.16f, 0.15f, 0.14f}, {"dog_fur.png", 0.45f, 0.3f, 0.18f},
                 {"rock.png", 0.4f, 0.38f, 0.36f},        {"bird.png", 0.15f, 0.13f, 0.12f},
                 {"boat_wood.png", 0.42f, 0.27f, 0.15f},  {"rope.png", 0.7f, 0.62f, 0.45f},
                 {"fir.png", 0.08f, 0.22f, 0.12f},        {"coat_red.png", 0.7f, 0.15f, 0.12f},
                 {"coat_blue.png", 0.18f, 0.28f, 0.65f},  {"coat_green.png", 0.2f, 0.45f, 0.2f},
                 {"coat_brown.png", 0.45f, 0.3f, 0.2f},   {"pickup.png", 0.55f, 0.1f, 0.1f},
                 {"duck.png", 0.35f, 0.3f, 0.2f},         {"rabbit_fur.png", 0.55f, 0.45f, 0.36f}};
    for (const auto& picture : plain)
        ok = ok && Picture(at(picture.name), 16, 16, [&picture](float u, float v) {
                 return Flat(picture.r, picture.g, picture.b, u, v);
             });
    ok = ok && Picture(at("cottage_wall.png"), 32, 32, [](float u, float v) {
        const float plank = 0.75f + 0.25f * Grain(std::floor(v * 8.0f), u * 0.1f);
        return Rgba{0.82f * plank, 0.76f * plank, 0.62f * plank, 1};
    });
    ok = ok && Picture(at("window_glow.png"), 16, 16, [](float u, float v) {
        const bool bar = std::fabs(u - 0.5f) < 0.04f || std::fabs(v - 0.5f) < 0.04f;
        return bar ? Rgba{0.12f, 0.08f, 0.05f, 1} : Rgba{1.0f, 0.78f, 0.42f, 0.9f};
    });
    ok = ok && Picture(at("window_day.png"), 16, 16, [](float u, float v) {
        const bool bar = std::fabs(u - 0.5f) < 0.05f || std::fabs(v - 0.5f) < 0.05f;
        return bar ? Rgba{0.9f, 0.9f, 0.88f, 1} : Rgba{0.35f, 0.45f, 0.55f, 0.8f};
    });
    ok = ok && Picture(at("lamp_glass.png"), 16, 16, [](float u, float v) {
        const float glow = 0.6f + 0.4f * Spot(u, v);
        return Rgba{glow, 0.8f * glow, 0.45f * glow, 0.6f};
    });
    ok = ok && Picture(at("water_bump.png"), 64, 64, [](float u, float v) {
        return Rgba{0.5f + 0.2f * (Grain(u * 4, v * 4) - 0.5f), 0.5f + 0.2f * (Grain(v * 4, u * 4) - 0.5f), 1, 1};
    });
    ok = ok && Picture(at("moon.png"), 64, 64, [](float u, float v) {
        const float disc = Spot(u, v) > 0.05f ? 1.0f : 0.0f;
        const float g = 0.85f + 0.15f * Grain(u * 3, v * 3);
        return Rgba{0.95f * g, 0.93f * g, 0.85f * g, disc};
    });
    ok = ok && Picture(at("sky_gradient.png"), 8, 64, [](float, float v) {
        // Clear overhead so that the stars show, a faint blue glow at the horizon.
        const float t = std::clamp((v - 0.35f) / 0.2f, 0.0f, 1.0f);
        return Rgba{0.06f, 0.1f, 0.2f, 0.8f * t * (1.0f - std::clamp((v - 0.55f) * 4.0f, 0.0f, 1.0f))};
    });
    ok = ok && Picture(at("Sun.png"), 64, 64, [](float u, float v) {
        const float s = Spot(u, v);
        return Rgba{1.0f, 0.95f, 0.8f, std::min(1.0f, s * s * 2.5f)};
    });
    ok = ok && Picture(at("butterfly.png"), 16, 16, [](float u, float v) {
        return Rgba{0.95f, 0.6f + 0.3f * v, 0.1f, Spot(u, v) > 0.0f ? 1.0f : 0.0f};
    });
    for (int f = 0; ok && f < kFlameFrames; ++f)
        ok = Picture(at(Numbered("Cottage_flame_%d.png", f)), 16, 32, [f](float u, float v) { return FlameFrame(f, kFlameFrames, u, v); });
    std::vector<uint8_t> environment;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float v = static_cast<float>(y) / 32.0f;
            for (float c : {0.35f + 0.4f * v, 0.45f + 0.35f * v, 0.6f + 0.2f * v, 1.0f})
                environment.push_back(static_cast<uint8_t>(c * 255.0f));
        }
    std::vector<uint8_t> halo;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float s = Spot(static_cast<float>(x) / 32.0f, static_cast<float>(y) / 32.0f);
            for (float c : {s, s * 0.9f, s * 0.7f, s})
                halo.push_back(static_cast<uint8_t>(c * 255.0f));
        }
    return ok && DdsWriter::Write2D(at("Environment.dds"), 32, 32, environment) &&
           DdsWriter::Write2D(at("Sun_halo01.dds"), 32, 32, halo) && StarTextureWriter::Write(at("Star01.dds"));
}

bool CottageKitWriteSounds(const std::string& folder)
{
    // The dog's file is one bark: the scene starts it afresh at each frame its jaw opens.
    return KitSounds::Write(folder, {{"music01.ogg", KitSound::MusicCalm, 8.0},
                                     {"Dog_Barking_mono.ogg", KitSound::Dog, 2.0, 1},
                                     {"Quillstead.ogg", KitSound::MusicSea, 8.0},
                                     {"Birds_loop.ogg", KitSound::BirdChorus, 4.0},
                                     {"Church_Bells_mono.ogg", KitSound::BellPeal, 4.0},
                                     {"Small_river_01.ogg", KitSound::Brook, 4.0}});
}
}

bool CottageKit::Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    bool ok = WriteMorrowick(folder + "/Morrowick.SSS") && WriteQuillstead(folder + "/Quillstead.SSS") &&
              WriteUnits(folder + "/units.SSS") && WriteRabbit(folder + "/Rabbit.SSS") &&
              WriteButterflies(folder + "/Butterflies.SSS") && StarrySkySceneWriter::WriteSpace(folder + "/Space.SSS") &&
              WoodlandPieces::WriteSkybox(folder + "/Skybox.SSS", "sky.png") &&
              KitText::WriteText(folder + "/Units.lua", UnitsScript()) &&
              SnowKitPieces::WriteWalkSurface(folder + "/UnitSurface.bin", kField) &&
              SnowKitPieces::WriteWalkSurface(folder + "/Walk_surface_01.bin", kField) &&
              KitText::WriteText(folder + "/shadowed.txt", "Landscape01\nUnit_walk01\n") &&
              KitText::WriteText(folder + "/UnderwaterObjects.txt", "Underwater_Rock01\n") &&
              KitText::WriteText(folder + "/AbovewaterObjects.txt", "Cottage_.*\nFir[0-9]+\n") &&
              KitText::WriteText(folder + "/values.txt", std::string(CottageKitParts::kSharedValues)) &&
              KitText::WriteText(folder + "/Morrowick_values.txt", std::string(CottageKitParts::kSharedValues) + kMorrowickValues) &&
              KitText::WriteText(folder + "/Quillstead_values.txt", std::string(CottageKitParts::kSharedValues) + kQuillsteadValues);
    for (const char* list : {"ToUnits_Casters", "ToUnits_Receivers", "FromUnits_Casters", "FromUnits_Receivers"})
        ok = ok && KitText::WriteText(folder + "/Shadows_" + list + ".txt", ShadowLists(list));
    return ok && SnowCottages::Write(folder) && StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(3000, -1.0f, 6.0f)) &&
           CottageKitWritePictures(folder + "/Textures") && CottageKitWriteSounds(folder + "/Sounds");
}
