#include "VillageFeatures.h"

#include <KitText.h>
#include <QuadPieces.h>
#include <SnowKitPieces.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <cmath>

namespace
{
using F = SceneFileBuilder;
using Vec = QuadMesh::Vec;

using QuadPieces::BoxMesh;

// A sheet facing up: the water materials cull back faces.
QuadMesh UpSheet(float halfX, float halfY)
{
    QuadMesh sheet;
    sheet.AddQuad({0, 0, 0}, {0, halfY, 0}, {halfX, 0, 0});
    return sheet;
}

void VillageFeaturesAddMaterials(F& builder)
{
    // Diffuse, light map and reflection: the village's reflective template.
    const auto shiny = [&builder](const std::string& name, const std::string& texture) {
        builder.AddMaterial(name, {{"Diffuse", {texture}}, {"Light", {"light.png"}}, {"EnvAlpha", {"sky.png"}}});
    };
    shiny("Windows 02", "window.png");
    shiny("Silver 01", "silver.png");
    shiny("Goldfish", "gold.png");
    shiny("Paintings", "paint.png");
    builder.AddMaterial("Lamp_glass 02", {{"Diffuse", {"lamp.png"}}});
    builder.AddMaterial("Lamp_glass 03", {{"Diffuse", {"lamp.png"}}});
    builder.AddMaterial("Fontan_water 01", {{"DiffuseAlpha", {"stream.png"}}});
    builder.AddMaterial("Fontan_water 02", {{"DiffuseAlpha", {"stream.png"}}});
    builder.AddMaterial("Fontan_flat_water 01", {{"DiffuseAlpha", {"swirl.png"}}});
    builder.AddMaterial("Fountain_basin 01", {{"Diffuse", {"sea.png"}}});
    builder.AddMaterial("Fountain_basin 02", {{"Diffuse", {"sea.png"}}});
    builder.AddMaterial("Awning 01", {{"Diffuse", {"awning.png"}}});
    builder.AddMaterial("Bat 01", {{"Diffuse", {"bat.png"}}});
    // One material a face of the bridge volume keeps its faces apart.
    for (int face = 1; face <= 4; ++face)
        builder.AddMaterial(KitText::Numbered("Volume %02d", face), {{"Diffuse", {"stone.png"}}});
}

// The fountain: a stone basin with its water, a column with a bowl on top
// whose water turns, and two falling streams that cross.
void AddFountain(F& builder)
{
    using namespace VillageFeatures;
    QuadMesh basin;
    for (float side : {-1.0f, 1.0f})
    {
        basin.AddBox({side * 190.0f, 0, 25}, {12, 200, 25});
        basin.AddBox({0, side * 190.0f, 25}, {180, 12, 25});
    }
    basin.AddBox({0, 0, 130}, {18, 18, 110});
    basin.AddBox({0, 0, 245}, {60, 60, 8});
    basin.AddTo(builder, "Fountain01", "Stone 01", F::Translation(kFountainX, kFountainY, 0));
    // The node carries the fountain's sound too.
    UpSheet(180, 180).AddTo(builder, "Water_fountain01", "Fountain_basin 01", F::Translation(0, 0, 40), "Fountain01");
    UpSheet(180, 180).AddTo(builder, "Water_fountain02", "Fountain_basin 02", F::Translation(0, 0, 39), "Fountain01");
    UpSheet(55, 55).AddTo(builder, "Fountain_bowl_water01", "Fontan_flat_water 01", F::Translation(0, 0, 254),
                          "Fountain01");
    QuadMesh streams;
    for (float side : {-1.0f, 1.0f})
    {
        // Both faces of each sheet, from the bowl's rim down into the basin.
        streams.AddQuad({side * 65.0f, 0, 145}, {0, 40, 0}, {0, 0, 110});
        streams.AddQuad({side * 65.0f, 0, 145}, {0, -40, 0}, {0, 0, 110});
    }
    streams.AddTo(builder, "Fountain_stream01", "Fontan_water 01", F::Identity(), "Fountain01");
    QuadMesh crossing;
    for (float side : {-1.0f, 1.0f})
    {
        crossing.AddQuad({0, side * 65.0f, 145}, {40, 0, 0}, {0, 0, 110});
        crossing.AddQuad({0, side * 65.0f, 145}, {-40, 0, 0}, {0, 0, 110});
    }
    crossing.AddTo(builder, "Fountain_stream02", "Fontan_water 02", F::Identity(), "Fountain01");
}

// The archway over the street and the volume under it: four upright faces
// looking out, one mesh each, so that each face's first vertex is a point of
// it and its outward normal.
void AddArchway(F& builder)
{
    using VillageFeatures::kArchX;
    QuadMesh arch = BoxMesh({kArchX, 90, 220}, {30, 30, 220});
    arch.AddBox({kArchX, 510, 220}, {30, 30, 220});
    arch.AddBox({kArchX, 300, 470}, {60, 250, 30});
    arch.AddTo(builder, "Bridge01", "Stone 01");
    ScenePack::GeomObject& volume = builder.AddNode("Bridge_volume01", "", F::Identity());
    const struct
    {
        Vec centre;
        Vec right;
    } faces[] = {{{kArchX - 200, 300, 200}, {0, -150, 0}},
                 {{kArchX + 200, 300, 200}, {0, 150, 0}},
                 {{kArchX, 150, 200}, {200, 0, 0}},
                 {{kArchX, 450, 200}, {-200, 0, 0}}};
    int number = 0;
    for (const auto& face : faces)
    {
        QuadMesh side;
        side.AddQuad(face.centre, face.right, {0, 0, 200});
        builder.AddMesh(volume, KitText::Numbered("Volume %02d", ++number), QuadMesh::kVertexFormat, side.vertices,
                        side.count, side.indices);
    }
    // Each mesh came as a frame of its own (a morph): the four are one frame's.
    auto* frames = volume.mutable_meshframe();
    for (int i = 1; i < frames->size(); ++i)
        *frames->Mutable(0)->add_mesh() = frames->Get(i).mesh(0);
    frames->DeleteSubrange(1, frames->size() - 1);
}

void AddStreetThings(F& builder)
{
    for (int i = 0; i < 2; ++i)
    {
        const float x = i == 0 ? -300.0f : 300.0f;
        const std::string post = KitText::Numbered("Street_lamp%02d", i + 1);
        BoxMesh({0, 0, 150}, {6, 6, 150}).AddTo(builder, post, "Post 01", F::Translation(x, 560, 0));
        BoxMesh({0, 0, 0}, {18, 18, 24}).AddTo(builder, post + "_glass", i == 0 ? "Lamp_glass 02" : "Lamp_glass 03",
                                           F::Translation(0, 0, 320), post);
    }
    // A gilded fish turning over the church tower, a silver plate at the bank,
    // a painted sign at the post office, the school's new panes.
    BoxMesh({0, 0, 0}, {60, 6, 22}).AddTo(builder, "Weathervane01", "Goldfish", F::Translation(-2350, 700, 960));
    QuadMesh plate;
    plate.AddQuad({0, 0, 0}, {70, 0, 0}, {0, 0, 30});
    plate.AddTo(builder, "Bank_plate01", "Silver 01", F::Translation(-600, 672, 250));
    QuadMesh sign;
    sign.AddQuad({0, 0, 0}, {110, 0, 0}, {0, 0, 40});
    sign.AddTo(builder, "Postoffice_sign01", "Paintings", F::Translation(500, 672, 320));
    for (float x : {1500.0f, 1900.0f})
    {
        QuadMesh pane;
        pane.AddQuad({0, 0, 0}, {45, 0, 0}, {0, 0, 55});
        pane.AddTo(builder, x < 1700.0f ? "School_window03" : "School_window04", "Windows 02",
                   F::Translation(x, 697, 110));
    }
    // The awning over the street and the shade under it.
    QuadMesh awning;
    awning.AddQuad({VillageFeatures::kAwningX, 300, 330}, {0, 190, 0}, {220, 0, 0});
    awning.AddQuad({VillageFeatures::kAwningX, 300, 330}, {220, 0, 0}, {0, 190, 0});
    awning.AddBox({VillageFeatures::kAwningX - 210, 120, 165}, {6, 6, 165});
    awning.AddBox({VillageFeatures::kAwningX + 210, 120, 165}, {6, 6, 165});
    awning.AddTo(builder, "Awning01", "Awning 01");
    BoxMesh({0, 0, 0}, {200, 180, 160}).AddTo(builder, "Shadow_Box01", "Volume 01",
                                          F::Translation(VillageFeatures::kAwningX, 300, 160));
    BoxMesh({0, 0, 0}, {14, 14, 8}).AddTo(builder, "Unit_hat01", "Hat 01", F::Translation(380, 670, 200));
    // The quay's own projection twin.
    BoxMesh({0, 1900, -40}, {6000, 100, 40}).AddTo(builder, "Quay01_shadow", "Stone 01");
}
}

namespace VillageFeatures
{
void AddToScene(SceneFileBuilder& builder)
{
    VillageFeaturesAddMaterials(builder);
    builder.AddMaterial("Hat 01", {{"Diffuse", {"coat_red.png"}}});
    AddFountain(builder);
    AddArchway(builder);
    AddBat(builder);
    AddStreetThings(builder);
    // Where the afternoon sun stands, over the street: the people's
    // shadows fall away from it.
    builder.AddCamera("Cam_shadow01", "", F::LookingAt({-600, -900, 1800}, {0, 300, 0}),
                      F::Perspective(0.8f, 2.8f, 100.0f, 6000.0f));
}

const std::string& Values()
{
    static const std::string values = "Shadow.Texture.Width 512\n"
                                      "Shadow.Texture.Height 256\n"
                                      "Shadow.CameraFov 0.8\n"
                                      "Shadow.AspectRatio 2.8\n"
                                      "Shadow.Blur.ResultTextureSize 256\n"
                                      // Blurring costs more than the soft edge gives.
                                      "Shadow.Blur.TotalBlur 0\n"
                                      "Shadow.Color.R 0.25\n"
                                      "Shadow.Color.G 0.25\n"
                                      "Shadow.Color.B 0.3\n"
                                      "Shadow.BridgeFadeDistance 4\n"
                                      "ShadowVolumes.MinFactor_01 0.4\n"
                                      "ShadowVolumes.FadeTime_01 1\n"
                                      "Boids.AreaPosition.x 0\n"
                                      "Boids.AreaPosition.y 600\n"
                                      "Boids.AreaPosition.z 900\n"
                                      "Boids.AreaDimension.x 4000\n"
                                      "Boids.AreaDimension.y 1400\n"
                                      "Boids.AreaDimension.z 500\n"
                                      "Boids.NumBoids_5 6\n"
                                      "Boids.WingWaveSpeed.Min 3\n"
                                      "Boids.WingWaveSpeed.Max 5\n"
                                      "Boids.SetUsageSmoothedUpdate 1\n"
                                      "Boids.MaxUpdateDelta 0.05\n"
                                      "Boids.MaxUpdates 4\n"
                                      "Boids.SetToAll.CenterOfMassFactor 0.5\n"
                                      "Boids.SetToAll.FlockSpeedFactor 1\n"
                                      "Boids.SetToAll.CollisionFactor 1\n"
                                      "Boids.SetToAll.CollisionCheckRadius 80\n"
                                      "Boids.SetToAll.AreaDimensionsFactor 2\n"
                                      "Boids.SetToAll.FlockDirectionFactor 0.5\n"
                                      "Boids.SetToAll.FlockDirectionCheckRadius 200\n"
                                      "Boids.SetToAll.ZAxizMovementFactor 0.95\n"
                                      "Boids.SetToAll.ObstacleCheckDistance 100\n"
                                      "Boids.SetToAll.ObstacleCorrectionFactor 1\n"
                                      "Boids.SetToAll.Speed 350\n"
                                      "Boids.Noise.Scale.x 20\n"
                                      "Boids.Noise.Scale.y 20\n"
                                      "Boids.Noise.Scale.z 10\n"
                                      "Boids.Noise.Frequency.x 0.5\n"
                                      "Boids.Noise.Frequency.y 0.5\n"
                                      "Boids.Noise.Frequency.z 0.7\n"
                                      "EnvSpecMaterials.Window.EnvironmentFactor 0.5\n"
                                      "EnvSpecMaterials.Window.SpecularFactor 0.5\n"
                                      "EnvSpecMaterials.Gold.EnvironmentFactor 0.6\n"
                                      "EnvSpecMaterials.Gold.SpecularFactor 1\n"
                                      "EnvSpecMaterials.Silver.EnvironmentFactor 0.7\n"
                                      "EnvSpecMaterials.Silver.SpecularFactor 1\n"
                                      "EnvSpecMaterials.Paint.EnvironmentFactor 0.15\n"
                                      "EnvSpecMaterials.Paint.SpecularFactor 0.3\n"
                                      "Scene.units_sss.Materials.Water_fountain_01.Bump.Displ1.x 0.03\n"
                                      "Scene.units_sss.Materials.Water_fountain_01.Bump.Displ1.y 0.02\n"
                                      "Scene.units_sss.Materials.Water_fountain_01.Bump.Displ2.x -0.02\n"
                                      "Scene.units_sss.Materials.Water_fountain_01.Bump.Displ2.y 0.03\n"
                                      "Scene.units_sss.Materials.Water_fountain_01.Bump.Displ3.x 0.01\n"
                                      "Scene.units_sss.Materials.Water_fountain_01.Bump.Displ3.y -0.03\n"
                                      "Scene.units_sss.Materials.Water_fountain_01.Bump.Tile 2\n"
                                      "Scene.units_sss.Materials.Water_fountain_01.FresnelPow 3\n"
                                      "Scene.units_sss.Materials.Water_fountain_01.ReflectDistort 0.5\n"
                                      "Scene.units_sss.Materials.Water_fountain_01.RefractDistort 0.05\n"
                                      "Fountain.Streams.Stream01_speed 0.6\n"
                                      "Fountain.Streams.Stream02_speed 0.5\n"
                                      "Fountain.Streams.Water01_rot_speed 0.1\n"
                                      "Fountain.Streams.Water02_rot_speed -0.1\n";
    return values;
}

bool WriteFiles(const std::string& folder)
{
    using SnowKitPieces::Picture;
    using SnowKitPieces::Rgba;
    const std::string textures = folder + "/Textures/";
    const auto plain = [&textures](const char* name, const Rgba& colour) {
        return Picture(textures + name, 8, 8, [colour](float, float) { return colour; });
    };
    const bool pictures =
        plain("silver.png", {0.75f, 0.77f, 0.8f, 1}) && plain("gold.png", {0.85f, 0.65f, 0.2f, 1}) &&
        plain("awning.png", {0.85f, 0.2f, 0.15f, 1}) && plain("bat.png", {0.08f, 0.06f, 0.07f, 1}) &&
        // A painted sign: a white board with a blue band.
        Picture(textures + "paint.png", 32, 16,
                [](float, float v) { return v > 0.35f && v < 0.65f ? Rgba{0.1f, 0.3f, 0.7f, 1} : Rgba{0.95f, 0.93f, 0.88f, 1}; }) &&
        // Falling water: bright streaks that run down.
        Picture(textures + "stream.png", 16, 64,
                [](float u, float v) {
                    const float streak = 0.5f + 0.5f * std::sin(u * 40.0f + std::sin(v * 25.0f) * 2.0f);
                    return Rgba{0.8f, 0.9f, 1.0f, 0.35f + 0.4f * streak};
                }) &&
        // The bowl's water: rings that turn.
        Picture(textures + "swirl.png", 32, 32, [](float u, float v) {
            const float du = u - 0.5f;
            const float dv = v - 0.5f;
            const float ring = 0.5f + 0.5f * std::sin(std::sqrt(du * du + dv * dv) * 60.0f + std::atan2(dv, du) * 3.0f);
            return Rgba{0.55f + 0.3f * ring, 0.75f + 0.2f * ring, 0.95f, 0.8f};
        });
    return pictures && KitText::WriteText(folder + "/Shadowed.txt", "Street01\nQuay01\nLandscape01\nNoSuchEntity01\n") &&
           KitText::WriteText(folder + "/glow_objects.txt", "Street_lamp0[12]_glass\nLighthouse_lamp01\n") &&
           // The street lamp's twin ends in "_shadow": it hides no glow.
           KitText::WriteText(folder + "/glow_occluders.txt", "Bridge01\n.*_shadow\nPostoffice01\n[unclosed\n");
}
}

namespace VillageFeatures
{
// A bat: a body and two wings, looking along +y.
void AddBat(F& builder)
{
    QuadMesh bat = BoxMesh({0, 0, 0}, {5, 12, 5});
    bat.AddQuad({-22, 0, 2}, {18, 0, 0}, {0, 8, 0});
    bat.AddQuad({22, 0, 2}, {18, 0, 0}, {0, 8, 0});
    bat.AddQuad({-22, 0, 2}, {-18, 0, 0}, {0, 8, 0});
    bat.AddQuad({22, 0, 2}, {-18, 0, 0}, {0, 8, 0});
    bat.AddTo(builder, "Bird01", "Bat 01", F::Translation(0, 800, 900));
}
}
