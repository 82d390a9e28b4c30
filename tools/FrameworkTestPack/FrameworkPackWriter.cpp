#include "FrameworkPackWriter.h"

#include "TargaImage.h"

#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace
{
using Vec = QuadMesh::Vec;

// A square of side 2 * half in the node's XZ plane, facing -Y (the scene camera).
QuadMesh FacingSquare(float half)
{
    QuadMesh mesh;
    mesh.AddQuad({0, 0, 0}, {half, 0, 0}, {0, 0, half});
    return mesh;
}

// The same facing +Y: billboards turn their +Y axis toward the camera.
QuadMesh BillboardSquare(float half)
{
    QuadMesh mesh;
    mesh.AddQuad({0, 0, 0}, {-half, 0, 0}, {0, 0, half});
    return mesh;
}

void AddTexturedMaterial(SceneFileBuilder& builder, const std::string& name, const std::string& texture,
                         const std::array<uint8_t, 4>& rgba)
{
    builder.AddImage(texture, SolidTarga(4, 4, rgba[0], rgba[1], rgba[2], rgba[3]));
    builder.AddMaterial(name, {{"Diffuse", {texture}}});
}

void SetColour(ScenePack::Color& colour, float r, float g, float b)
{
    colour.set_r(r);
    colour.set_g(g);
    colour.set_b(b);
    colour.set_a(1.0f);
}

void AddLight(SceneFileBuilder& builder, const std::string& name, ScenePack::Light::Type type, const Vec& at,
              float r, float g, float b, float range)
{
    ScenePack::Light& light = builder.AddLight(name, "", type, SceneFileBuilder::Translation(at[0], at[1], at[2]));
    SetColour(*light.mutable_diffuse(), r, g, b);
    light.set_range(range);
    light.set_attenconst(1.0f);
    light.set_attenlinear(0.001f);
    light.set_attenquad(0.0f);
}

// A camera whose node flies 1000 units along +Y in the given seconds; the
// flight is the node animation "<camera>_anim".
void AddFlyingCamera(SceneFileBuilder& builder, const std::string& camera, float x, float seconds,
                     const std::string& metadata = std::string())
{
    // Looking along +Y with Z up: the camera's -Z axis turned onto +Y.
    const auto lookAlongY = [x](float y) {
        return SceneFileBuilder::Matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, x, y, 0, 1};
    };
    ScenePack::Camera& created = builder.AddCamera(
        camera, "", lookAlongY(0), SceneFileBuilder::Perspective(0.8f, 16.0f / 9.0f, 1000, 100000), metadata);
    const int end = static_cast<int>(seconds * 1000);
    SceneFileBuilder::AddFrame(*created.mutable_object(), end, lookAlongY(1000));
    created.mutable_object()->set_animtimestart(0);
    created.mutable_object()->set_animtimeend(end);
}

bool WriteMainScene(const std::string& path)
{
    using F = SceneFileBuilder;
    SceneFileBuilder builder;
    AddTexturedMaterial(builder, "Tree", "tree.tga", {40, 160, 60, 255});
    AddTexturedMaterial(builder, "Ray", "ray.tga", {255, 240, 180, 255});
    AddTexturedMaterial(builder, "Ground", "ground.tga", {90, 70, 40, 255});
    AddTexturedMaterial(builder, "Water", "water.tga", {30, 60, 200, 255});
    AddTexturedMaterial(builder, "Stone", "stone.tga", {128, 128, 128, 255});
    builder.AddImage("detail.tga", SolidTarga(4, 4, 200, 200, 200));
    builder.AddMaterial("TwoLayers", {{"Diffuse", {"stone.tga"}}, {"Diffuse2", {"detail.tga"}}});

    const QuadMesh square = FacingSquare(400.0f);
    const QuadMesh billboard = BillboardSquare(400.0f);
    billboard.AddTo(builder, "bb_Tree", "Tree", F::Translation(-3000, 6000, -1500));
    billboard.AddTo(builder, "bb2_Tree", "Tree", F::Translation(-1500, 6000, -1500));
    billboard.AddTo(builder, "bb3_Tree", "Tree", F::Translation(0, 6000, -1500));
    square.AddTo(builder, "bb_", "Tree", F::Translation(1500, 6000, -1500));
    square.AddTo(builder, "Layered_Stone", "TwoLayers", F::Translation(3000, 6000, -1500));

    const QuadMesh ray = BillboardSquare(250.0f);
    for (int i = 1; i <= 12; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "bb_Ray%02d", i);
        const float x = -FrameworkPack::kRaySpread + (i - 1) * (2 * FrameworkPack::kRaySpread / 11);
        ray.AddTo(builder, name, "Ray", F::Translation(x, FrameworkPack::kRayDistance, 1500));
    }

    QuadMesh ground;
    ground.AddQuad({0, 0, 0}, {4000, 0, 0}, {0, 4000, 0});
    ground.AddTo(builder, "Grass_Surface01", "Ground", F::Translation(0, 8000, -3000));
    FacingSquare(50.0f).AddTo(builder, "Grass_Sample01", "Tree", F::Translation(0, 8000, -3000));
    FacingSquare(500.0f).AddTo(builder, "Water_cubemap", "Water", F::Translation(0, 5000, 0));

    QuadMesh shadowBox;
    shadowBox.AddBox(300.0f, false);
    shadowBox.AddTo(builder, "Shadow_Box01", "Stone", F::Translation(-5000, 9000, 0));
    FacingSquare(200.0f).AddTo(builder, "Caster", "Stone", F::Translation(5000, 9000, 500));
    QuadMesh floor;
    floor.AddQuad({0, 0, 0}, {800, 0, 0}, {0, 800, 0});
    floor.AddTo(builder, "Receiver", "ReceiverSurface", F::Translation(5000, 9000, 0));
    builder.AddMaterial("ReceiverSurface", {{"Diffuse", {"stone.tga"}}});

    builder.AddNode("Dummy_butterfly01", "", F::Translation(0, 7000, 0));
    FacingSquare(20.0f).AddTo(builder, "Butterfly01", "Tree", F::Identity(), "Dummy_butterfly01");
    builder.AddNode("Butterflyarea_center01", "", F::Translation(0, 7000, 0));
    builder.AddNode("Butterflyarea_radius01", "", F::Translation(500, 7000, 0));
    builder.AddNode("Butterflyarea_height01", "", F::Translation(0, 7000, 300));

    AddLight(builder, "Lamp 01", ScenePack::Light::POINT, {0, 4000, 1000}, 1.0f, 0.9f, 0.7f, 2500);
    AddLight(builder, "Light_Street_01", ScenePack::Light::SPOT, {-2000, 5000, 1000}, 1.0f, 0.8f, 0.5f, 3000);
    AddLight(builder, "Light_Street_02", ScenePack::Light::SPOT, {2000, 5000, 1000}, 1.0f, 0.8f, 0.5f, 3000);
    AddLight(builder, "Lamp_01b", ScenePack::Light::POINT, {0, 6000, 1000}, 0.5f, 0.5f, 1.0f, 1500);
    AddLight(builder, "Omni01", ScenePack::Light::DIRECTIONAL, {0, 0, 5000}, 0.3f, 0.3f, 0.3f, 0);

    AddFlyingCamera(builder, "Camera1_12", 0, 12);
    AddFlyingCamera(builder, "Camera1_s_8", 100, 8);
    AddFlyingCamera(builder, "Camera2_r_10", 200, 10);
    AddFlyingCamera(builder, "Camera3_20c60", 300, 60, R"({"camera_fov_start": 0.6, "camera_fov_end": 1.0})");
    AddFlyingCamera(builder, "Camera_1_1", 600, 5);
    AddFlyingCamera(builder, "Camera_2_1", 400, 5);
    AddFlyingCamera(builder, "Camera_3_1", 500, 5);
    AddFlyingCamera(builder, "Camera_4_1", 700, 5);
    const SceneFileBuilder::Matrix lookDown = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5000, 9000, 3000, 1};
    builder.AddCamera("ShadowCamera", "", lookDown, F::Orthographic(2000, 2000, 100, 6000));
    return builder.Write(path);
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}
}

bool FrameworkPack::WriteSkybox(const std::string& path)
{
    SceneFileBuilder builder;
    AddTexturedMaterial(builder, "Sky", "sky.tga", {70, 130, 230, 255});
    QuadMesh box;
    box.AddBox(FrameworkPack::kSkyboxHalfSide, true);
    box.AddTo(builder, "Skybox01", "Sky", SceneFileBuilder::Identity());
    return builder.Write(path);
}

bool FrameworkPack::Write(const std::string& folder)
{
    const char* values = "Ambient.r 0.4\n"
                         "Ambient.g 0.4\n"
                         "Ambient.b 0.45\n"
                         "Fog.Mode 1\n"
                         "Fog.Density 0.00001\n"
                         "Fog.ColorR 0.6\n"
                         "Fog.ColorG 0.7\n"
                         "Fog.ColorB 0.8\n";
    const char* materials = "// A receiver whose first technique has a name of its own.\n"
                            "vertex_program FrameworkReceiver/VertexProgram glsl\n"
                            "{\n"
                            "    source Diffuse.vert\n"
                            "    default_params\n"
                            "    {\n"
                            "        param_named_auto worldViewProj worldviewproj_matrix\n"
                            "    }\n"
                            "}\n"
                            "fragment_program FrameworkReceiver/FragmentProgram glsl\n"
                            "{\n"
                            "    source Diffuse.frag\n"
                            "    default_params\n"
                            "    {\n"
                            "        param_named diffuseMap int 0\n"
                            "        param_named alphaFactor float 1\n"
                            "    }\n"
                            "}\n"
                            "material FrameworkReceiver\n"
                            "{\n"
                            "    technique ReceiverLit\n"
                            "    {\n"
                            "        pass\n"
                            "        {\n"
                            "            lighting off\n"
                            "            vertex_program_ref FrameworkReceiver/VertexProgram\n"
                            "            {\n"
                            "            }\n"
                            "            fragment_program_ref FrameworkReceiver/FragmentProgram\n"
                            "            {\n"
                            "            }\n"
                            "            texture_unit Diffuse\n"
                            "            {\n"
                            "            }\n"
                            "        }\n"
                            "    }\n"
                            "}\n";
    return WriteMainScene(folder + "/FrameworkTest.SSS") && WriteSkybox(folder + "/Skybox2048.SSS") &&
           WriteText(folder + "/values.txt", values) && WriteText(folder + "/FrameworkTest.material", materials);
}
