#include "TownSystemsScene.h"

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <algorithm>
#include <cmath>

namespace
{
using F = SceneFileBuilder;

// The doors' and the barrier's animations run at 30 frames a second.
int FrameMs(int frame)
{
    return static_cast<int>(std::lround(frame * 1000.0 / 30.0));
}

F::Matrix Scaled(float sx, float sy, float sz)
{
    return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1};
}
}

namespace TownSystemsScene
{
void AddOpenAndClose(ScenePack::GeomObject& leaf, const F::Matrix& open, const F::Matrix& closed)
{
    F::AddFrame(*leaf.mutable_object(), FrameMs(19), open);
    F::AddFrame(*leaf.mutable_object(), FrameMs(39), closed);
    leaf.mutable_object()->set_animtimestart(0);
    leaf.mutable_object()->set_animtimeend(FrameMs(39));
}
}

namespace
{
using TownSystemsScene::AddOpenAndClose;

void TownSystemsSceneAddMaterials(F& builder)
{
    for (const char* colour : {"grass", "pole", "glass", "lamp_red", "lamp_yellow"})
        builder.AddMaterial(std::string("Town/") + colour, {{"Diffuse", {std::string("Town_") + colour + ".png"}}});
    builder.AddMaterial("Town/atlas_A", {{"Diffuse", {"Town_atlas_A.png"}}});
    builder.AddMaterial("Town/atlas_B", {{"Diffuse", {"Town_atlas_B.png"}}});
    builder.AddMaterial("Town/halo_traffic", {{"Diffuse", {"Light_halo01.png"}}});
    builder.AddMaterial("Town/halo_car", {{"Diffuse", {"Light_halo01.png"}}});
}

void AddHaloMarkers(F& builder)
{
    builder.AddNode("Halo_A_01", "", F::Translation(-3, 0, 3));
    builder.AddNode("Halo_B_01", "", F::Translation(3, 0, 3));
    // Nested: it goes with its parent.
    builder.AddNode("Halo_A_02", "Halo_B_01", F::Translation(0, 0, 1.5f));
    builder.AddNode("Halo_A_01x", "", F::Translation(0, 0, 4));
    builder.AddNode("MyHalo_A_01", "", F::Translation(0, 0, 5));
    QuadMesh pole;
    pole.AddBox({0, 0, 1.4f}, {0.06f, 0.06f, 1.4f});
    pole.AddTo(builder, "Lamp_post_01", "Town/pole", F::Translation(-3, 0, 0));
    pole.AddTo(builder, "Lamp_post_02", "Town/pole", F::Translation(3, 0, 0));
}

void AddBillboards(F& builder)
{
    // Upright quads facing -y, the camera's side.
    QuadMesh glow;
    glow.AddQuad({0, 0, 0}, {0.4f, 0, 0}, {0, 0, 0.4f});
    glow.AddTo(builder, "bb2_traffic_01", "Town/halo_traffic", F::Translation(-1.5f, -1, 2.5f));
    glow.AddTo(builder, "bb2_Sedan_01_CarClone_01", "Town/halo_car", F::Translation(1.5f, -1, 0.6f));
}

void AddTreeCards(F& builder)
{
    // A card two high in its own xz plane, standing on its origin.
    QuadMesh card;
    card.AddQuad({0, 0, 1}, {0.5f, 0, 0}, {0, 0, 1});
    builder.AddNode("Trees_Scaled", "", F::Translation(-5, 4, 0));
    card.AddTo(builder, "Tree_Imposter_01_Atlas", "Town/atlas_A", Scaled(2, 3, 4), "Trees_Scaled");
    card.AddTo(builder, "Tree_Imposter_02_Atlas", "Town/atlas_A", F::Translation(-2.2f, 4, 0));
    // Two parts on different atlases: a wider card and a smaller one beside it.
    QuadMesh wide;
    wide.AddQuad({0, 0, 1}, {0.8f, 0, 0}, {0, 0, 1});
    ScenePack::GeomObject& both = wide.AddTo(builder, "Tree_Imposter_03_Atlas", "Town/atlas_B", F::Translation(2, 4, 0));
    QuadMesh side;
    side.AddQuad({1.5f, 0, 0.5f}, {0.3f, 0, 0}, {0, 0, 0.5f});
    ScenePack::Mesh* second = both.mutable_meshframe(0)->add_mesh();
    F scratch;
    ScenePack::GeomObject& holder = side.AddTo(scratch, "scratch", "Town/atlas_A");
    *second = holder.meshframe(0).mesh(0);
}

void AddDoorsAndBarrier(F& builder)
{
    QuadMesh leaf;
    leaf.AddBox({0, 0, 1.1f}, {0.5f, 0.04f, 1.1f});
    ScenePack::GeomObject& left = leaf.AddTo(builder, "Store_slide_door_01_01", "Town/glass", F::Translation(-0.5f, 2, 0));
    AddOpenAndClose(left, F::Translation(-1.45f, 2, 0), F::Translation(-0.5f, 2, 0));
    ScenePack::GeomObject& right = leaf.AddTo(builder, "Store_slide_door_01_02", "Town/glass", F::Translation(0.5f, 2, 0));
    AddOpenAndClose(right, F::Translation(1.45f, 2, 0), F::Translation(0.5f, 2, 0));

    QuadMesh arm;
    arm.AddBox({1.6f, 0, 0}, {1.6f, 0.05f, 0.05f});
    ScenePack::GeomObject& barrier = arm.AddTo(builder, "Lift_Barrier_01_01", "Town/lamp_red", F::Translation(5, -2, 1));
    // Open, the arm along +x is turned about +y to point up.
    const F::Matrix up = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 5, -2, 1, 1};
    AddOpenAndClose(barrier, up, F::Translation(5, -2, 1));
}

void TownSystemsSceneAddLights(F& builder)
{
    const auto coloured = [](ScenePack::Light& light, float r, float g, float b) {
        light.mutable_diffuse()->set_r(r);
        light.mutable_diffuse()->set_g(g);
        light.mutable_diffuse()->set_b(b);
        light.set_range(30);
        light.set_attenconst(1);
    };
    coloured(builder.AddLight("Light_Street_Big_07", "", ScenePack::Light::POINT, F::Translation(-3, 0, 3)), 1, 0, 0);
    coloured(builder.AddLight("Light_Street_Big_08", "", ScenePack::Light::POINT, F::Translation(3, 0, 3)), 0, 0, 1);
    coloured(builder.AddLight("Light_Tree", "", ScenePack::Light::POINT, F::Translation(-5, 4, 3)), 0.2f, 1, 0.2f);
    coloured(builder.AddLight("Spot_Tree_01", "", ScenePack::Light::SPOT, F::LookingAt({2, 0, 6}, {2, 4, 0})), 1, 1,
             0.6f);
    coloured(builder.AddLight("Starlight Sun", "", ScenePack::Light::DIRECTIONAL, F::LookingAt({20, -30, 40}, {0, 0, 0})),
             0.5f, 0.55f, 0.7f);
}

void AddCameras(F& builder)
{
    const F::Matrix lens = F::Perspective(0.9f, 16.0f / 9.0f, 0.3f, 500.0f);
    builder.AddCamera("Camera01", "", F::LookingAt({0, -12, 3.5f}, {0, 2, 2.5f}), lens);
    for (int i = 1; i <= 3; ++i)
    {
        const float x = -6.0f + 4.0f * static_cast<float>(i - 1);
        ScenePack::Camera& camera = builder.AddCamera("TownCamera_0" + std::to_string(i), "",
                                                      F::LookingAt({x, -14, 4}, {0, 2, 2}), lens);
        F::AddFrame(*camera.mutable_object(), 4000, F::LookingAt({x + 2, -10, 3}, {0, 2, 2}));
        camera.mutable_object()->set_animtimestart(0);
        camera.mutable_object()->set_animtimeend(4000);
    }
}

// A tree of the colour on a brown trunk, clear around it.
bool WriteTree(const std::string& path, float r, float g, float b)
{
    constexpr int kSize = 64;
    RgbaImage image = BlankImage(kSize, kSize, 0);
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            const float across = std::abs(static_cast<float>(x) + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
            const float down = (static_cast<float>(y) + 0.5f) / kSize;
            if (down > 0.8f && across < 0.08f)
                PutPixel(image, x, y, 0.35f, 0.22f, 0.1f);
            else if (down <= 0.82f && across < down * 0.9f)
                PutPixel(image, x, y, r, g, b);
        }
    }
    return WritePng(path, image);
}

bool WriteGlow(const std::string& path)
{
    constexpr int kSize = 64;
    RgbaImage image = BlankImage(kSize, kSize, 0);
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            PutPixel(image, x, y, 1, 1, 1, fall * fall);
        }
    }
    return WritePng(path, image);
}
}

namespace TownSystemsScene
{
bool Write(const std::string& path)
{
    F builder;
    TownSystemsSceneAddMaterials(builder);
    QuadMesh ground;
    ground.AddQuad({0, 0, 0}, {30, 0, 0}, {0, 30, 0});
    ground.AddTo(builder, "Ground", "Town/grass");
    AddHaloMarkers(builder);
    AddBillboards(builder);
    AddTreeCards(builder);
    AddDoorsAndBarrier(builder);
    TownSystemsSceneAddLights(builder);
    AddCameras(builder);
    return builder.Write(path);
}

bool WriteTextures(const std::string& folder)
{
    return WriteGlow(folder + "/Light_halo01.png") && WriteTree(folder + "/Town_atlas_A.png", 0.1f, 0.75f, 0.2f) &&
           WriteTree(folder + "/Town_atlas_B.png", 0.95f, 0.45f, 0.1f);
}
}
