#include "InteractionPackWriter.h"

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <cstdio>
#include <fstream>

namespace InteractionPack
{
namespace
{
using F = SceneFileBuilder;

F::Matrix At(const Spot& spot)
{
    return F::Translation(spot.x, spot.y, spot.z);
}

void AddColourMaterial(SceneFileBuilder& builder, const std::string& name, float r, float g, float b)
{
    RgbaImage image = BlankImage(4, 4, 255);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            PutPixel(image, x, y, r, g, b);
    builder.AddImage(name + ".tga", TargaBytes(image));
    builder.AddMaterial(name, {{"Diffuse", {name + ".tga"}}});
}

// A node animated over frames 0-30 (one second): it rises 50 units and comes back.
void Animate(ScenePack::GeomObject& node, const Spot& at)
{
    ScenePack::ObjectProperties& object = *node.mutable_object();
    F::AddFrame(object, 500, F::Translation(at.x, at.y, at.z + 50));
    F::AddFrame(object, 1000, At(at));
    object.set_animtimestart(0);
    object.set_animtimeend(1000);
}

// A camera looking along +Y with Z up.
void AddCamera(SceneFileBuilder& builder, const std::string& name, const Spot& at)
{
    const F::Matrix lookAlongY = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, at.x, at.y, at.z, 1};
    builder.AddCamera(name, "", lookAlongY, F::Perspective(0.8f, 16.0f / 9.0f, 1, 10000));
}

bool WriteScene(const std::string& path)
{
    SceneFileBuilder builder;
    AddColourMaterial(builder, "Red", 0.85f, 0.2f, 0.15f);
    AddColourMaterial(builder, "Green", 0.2f, 0.75f, 0.25f);
    AddColourMaterial(builder, "Stone", 0.6f, 0.6f, 0.55f);
    AddColourMaterial(builder, "Gold", 0.9f, 0.75f, 0.2f);
    AddColourMaterial(builder, "Ground", 0.35f, 0.3f, 0.2f);

    QuadMesh ground;
    ground.AddQuad({0, 0, -1}, {3000, 0, 0}, {0, 3000, 0});
    ground.AddTo(builder, "Ground01", "Ground");

    QuadMesh cube;
    cube.AddBox({0, 0, 40}, {40, 40, 40});
    // The entities sit on nodes of their own names; A and B are their parents.
    Animate(builder.AddNode("A", "", At(kNodeA)), kNodeA);
    cube.AddTo(builder, "A_mesh", "Red", F::Identity(), "A");
    Animate(builder.AddNode("B", "", At(kNodeB)), kNodeB);
    cube.AddTo(builder, "B_mesh", "Green", F::Identity(), "B");
    Animate(builder.AddNode("C", "", At(kNodeC)), kNodeC);

    for (int i = 0; i < 4; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "Path%02d", i + 1);
        builder.AddNode(name, "", At(kPath[i]));
    }
    // The mover animates in place (a second of identical poses) so that its
    // segments have frames to play; Dummy01 carries it along the path.
    Animate(builder.AddNode("Mover01", "", F::Identity()), {0, 0, 0});
    QuadMesh cart;
    cart.AddBox({0, 0, 20}, {30, 50, 20});
    cart.AddBox({0, 50, 30}, {10, 10, 10});
    builder.AddNode("Dummy01", "Mover01", F::Identity());
    cart.AddTo(builder, "Mover_mesh", "Gold", F::Identity(), "Dummy01");

    // A figure facing +Y: a body, a head and a nose pointing forward.
    QuadMesh statue;
    statue.AddBox({0, 0, 60}, {20, 15, 60});
    statue.AddBox({0, 0, 135}, {15, 15, 15});
    statue.AddBox({0, 20, 135}, {4, 6, 4});
    builder.AddNode("Statue01", "", At(kStatue));
    statue.AddTo(builder, "Statue_mesh", "Stone", F::Identity(), "Statue01");

    builder.AddNode("Origin01", "", F::Identity());
    builder.AddNode("Target01", "", At(kTarget01));
    builder.AddNode("Target02", "", At(kTarget02));

    ScenePack::Light& sun = builder.AddLight("Sun01", "", ScenePack::Light::DIRECTIONAL, F::Translation(0, 0, 5000));
    sun.mutable_diffuse()->set_r(1.0f);
    sun.mutable_diffuse()->set_g(1.0f);
    sun.mutable_diffuse()->set_b(0.95f);
    sun.mutable_diffuse()->set_a(1.0f);

    for (int i = 0; i < 10; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "Camera_%02d", i + 1);
        AddCamera(builder, name, kCameraSpots[i]);
    }
    return builder.Write(path);
}
}

bool Write(const std::string& folder)
{
    std::ofstream values(folder + "/values.txt", std::ios::binary);
    values << "Ambient.r 0.5\nAmbient.g 0.5\nAmbient.b 0.5\n";
    return static_cast<bool>(values) && WriteScene(folder + "/InteractionTest.SSS");
}
}
