#include "CottageFigures.h"

#include <RigFigure.h>

namespace
{
using F = SceneFileBuilder;
using CottageFigures::Vec;

QuadMesh Box(const Vec& centre, const Vec& half)
{
    QuadMesh box;
    box.AddBox(centre, half);
    return box;
}

QuadMesh Ball(float radius)
{
    QuadMesh ball;
    ball.AddSphere(radius, 6, 8);
    return ball;
}

F::Matrix At(const Vec& at, float dx = 0, float dy = 0, float dz = 0)
{
    return F::Translation(at[0] + dx, at[1] + dy, at[2] + dz);
}
}

namespace CottageFigures
{
void AddCottage(SceneFileBuilder& builder, const Vec& at, const std::string& windowMaterial,
                const std::string& doorMaterial)
{
    QuadMesh walls = Box({0, 0, 180}, {380, 260, 180});
    walls.AddTo(builder, "Cottage_walls01", "Cottage wall 01", At(at));
    QuadMesh roof;
    // Two slopes of the roof meet along the ridge; the gables close it.
    roof.AddQuad({0, -150, 470}, {420, 0, 0}, {0, 150, 110});
    roof.AddQuad({0, 150, 470}, {-420, 0, 0}, {0, -150, 110});
    roof.AddBox({0, 0, 372}, {382, 262, 12});
    roof.AddBox({250, 60, 560}, {36, 36, 90});
    roof.AddTo(builder, "Cottage_roof01", "Cottage roof 01", At(at));
    QuadMesh door = Box({60, -262, 110}, {55, 4, 110});
    door.AddTo(builder, "Cottage_door01", doorMaterial, At(at));
    QuadMesh windows;
    for (float x : {-220.0f, 230.0f})
        windows.AddQuad({x, -264, 220}, {60, 0, 0}, {0, 0, 55});
    windows.AddTo(builder, "Cottage_windows01", windowMaterial, At(at));
    QuadMesh flame;
    flame.AddQuad({0, 0, 0}, {9, 0, 0}, {0, 0, 18});
    flame.AddTo(builder, "bb_Candle_flame01", "Cottage/CandleFlame", At(at, -220, -250, 215));
    QuadMesh candle = Box({0, 0, 0}, {5, 5, 14});
    candle.AddTo(builder, "Candle01", "Candle 01", At(at, -220, -248, 185));
}

void AddLamp(SceneFileBuilder& builder, const Vec& at, const std::string& glassMaterial)
{
    QuadMesh post = Box({0, 0, 130}, {7, 7, 130});
    post.AddBox({0, 0, 262}, {24, 24, 4});
    post.AddBox({0, 0, 322}, {28, 28, 5});
    post.AddTo(builder, "Lamp_post01", "Lamp metal 01", At(at));
    QuadMesh glass = Box({0, 0, 292}, {20, 20, 26});
    glass.AddTo(builder, "Lamp_glass01", glassMaterial, At(at));
    QuadMesh halo;
    halo.AddQuad({0, 0, 0}, {90, 0, 0}, {0, 0, 90});
    halo.AddTo(builder, "bb2_Lamp_Halo01", "Halo 01", At(at, 0, -30, 292));
    ScenePack::Light& lamp = builder.AddLight("Lamp01", "", ScenePack::Light::POINT, At(at, 0, -40, 300));
    lamp.mutable_diffuse()->set_r(1.0f);
    lamp.mutable_diffuse()->set_g(0.75f);
    lamp.mutable_diffuse()->set_b(0.4f);
    lamp.set_range(1600.0f);
    lamp.set_attenconst(1.0f);
    lamp.set_attenlinear(0.0008f);
}

void AddBoat(SceneFileBuilder& builder, const Vec& at)
{
    builder.AddNode("Boat01", "", At(at));
    QuadMesh hull = Box({0, 0, 10}, {190, 70, 22});
    hull.AddBox({170, 0, 16}, {30, 50, 26});
    hull.AddTo(builder, "Boat_hull01", "Boat wood 01", F::Identity(), "Boat01");
    QuadMesh seats = Box({-60, 0, 36}, {14, 66, 4});
    seats.AddBox({60, 0, 36}, {14, 66, 4});
    seats.AddTo(builder, "Boat_seats01", "Boat seat 01", F::Identity(), "Boat01");
    // Keeps the water out of the hull: drawn into depth only.
    QuadMesh clip = Box({0, 0, 4}, {186, 66, 8});
    clip.AddTo(builder, "Hull_waterclip01", "Boat clip 01", F::Identity(), "Boat01");
    // The mooring post on the bank and the two ropes from it to the bow.
    QuadMesh post = Box({0, 0, 60}, {10, 10, 70});
    post.AddTo(builder, "Mooring_post01", "Boat wood 01", At(at, 420, 0, 0));
    builder.AddNode("Rope01", "", At(at, 410, 0, 90));
    Box({-100, 0, -20}, {110, 2, 2}).AddTo(builder, "Rope01_mesh", "Rope 01", F::Identity(), "Rope01");
    builder.AddNode("Rope02", "", At(at, 410, 8, 70));
    Box({-100, 0, -30}, {110, 2, 2}).AddTo(builder, "Rope02_mesh", "Rope 01", F::Identity(), "Rope02");
}

void AddStandingDog(SceneFileBuilder& builder, const Vec& at)
{
    builder.AddNode("Dog_stand_dummy", "", At(at));
    QuadMesh body = Box({0, 0, 45}, {40, 14, 14});
    for (float x : {-28.0f, 28.0f})
        for (float y : {-9.0f, 9.0f})
            body.AddBox({x, y, 16}, {5, 5, 16});
    body.AddBox({44, 0, 66}, {12, 10, 12});
    body.AddBox({-46, 0, 58}, {10, 3, 3});
    body.AddTo(builder, "Dog_stand", "Dog fur 01", F::Identity(), "Dog_stand_dummy");
    // The jaw opens three times near the end of its 16 s loop.
    ScenePack::GeomObject& jaw = builder.AddNode("Dog_standJaw", "Dog_stand_dummy", F::Translation(52, 0, 58));
    for (int ms : {0, 14000, 14500, 15000, 15500, 16000})
        F::AddFrame(*jaw.mutable_object(), ms,
                    ms == 14000 || ms == 15000 ? F::Translation(52, 0, 52) : F::Translation(52, 0, 58));
    jaw.mutable_object()->set_animtimeend(16000);
    Box({6, 0, 0}, {10, 8, 3}).AddTo(builder, "Dog_stand_jaw", "Dog fur 01", F::Identity(), "Dog_standJaw");
    builder.AddNode("Dummy_Dog_stand", "", At(at, 50, 0, 70));
}

void AddSittingDog(SceneFileBuilder& builder, const Vec& at)
{
    builder.AddNode("Dog_sit_dummy", "", At(at));
    QuadMesh body = Box({0, 0, 30}, {22, 14, 30});
    body.AddBox({-16, 0, 8}, {22, 16, 8});
    body.AddTo(builder, "Dog_sit", "Dog fur 01", F::Identity(), "Dog_sit_dummy");
    builder.AddNode("Dog_sit_armature#Dog_photoHead", "Dog_sit_dummy", F::Translation(10, 0, 70));
    Box({0, 0, 0}, {12, 10, 12}).AddTo(builder, "Dog_sit_head", "Dog fur 01", F::Identity(),
                                       "Dog_sit_armature#Dog_photoHead");
}

void AddFamilyMember(SceneFileBuilder& builder, const std::string& name, const std::string& head,
                     const std::string& view, const Vec& at, float s, bool sitting, const std::string& material)
{
    const std::string dummy = name + "_dummy";
    builder.AddNode(dummy, "", F::Identity());
    RigFigure figure(builder);
    const std::string root = name + "_armature";
    const float neck = (sitting ? 120.0f : 160.0f) * s;
    const int rootBone = figure.Bone(root, dummy, F::Translation(at[0], at[1], at[2]));
    const int headBone = figure.Bone(head, root, F::Translation(0, 0, neck));
    for (int frame : {0, 60})
    {
        figure.Key(root, frame, F::Translation(at[0], at[1], at[2]));
        figure.Key(head, frame, F::Translation(0, 0, neck));
    }
    if (sitting)
    {
        figure.Part(Box({0, 0, 90 * s}, {22 * s, 14 * s, 34 * s}), rootBone);
        figure.Part(Box({0, -26 * s, 50 * s}, {18 * s, 28 * s, 9 * s}), rootBone);
        figure.Part(Box({0, -50 * s, 25 * s}, {16 * s, 8 * s, 25 * s}), rootBone);
        // The bench they sit on.
        figure.Part(Box({0, 0, 24 * s}, {50 * s, 22 * s, 20 * s}), rootBone);
    }
    else
    {
        figure.Part(Box({0, 0, 115 * s}, {22 * s, 13 * s, 38 * s}), rootBone);
        figure.Part(Box({-10 * s, 0, 40 * s}, {8 * s, 8 * s, 40 * s}), rootBone);
        figure.Part(Box({10 * s, 0, 40 * s}, {8 * s, 8 * s, 40 * s}), rootBone);
    }
    figure.Part(Box({-28 * s, 0, neck - 50 * s}, {6 * s, 6 * s, 30 * s}), rootBone);
    figure.Part(Box({28 * s, 0, neck - 50 * s}, {6 * s, 6 * s, 30 * s}), rootBone);
    QuadMesh skull = Ball(15 * s);
    figure.Part(skull, headBone);
    figure.Part(Box({0, 4 * s, 10 * s}, {15 * s, 12 * s, 6 * s}), headBone);
    figure.Mesh(name, dummy, material);
    builder.AddNode(view, "", F::Translation(at[0], at[1] - 40 * s, at[2] + neck));
}

QuadMesh Bird()
{
    QuadMesh bird = Box({0, 0, 0}, {12, 4, 4});
    bird.AddBox({13, 0, 2}, {4, 3, 3});
    bird.AddQuad({0, 0, 1}, {6, 0, 0}, {0, 20, 0});
    return bird;
}

QuadMesh Duck()
{
    QuadMesh duck = Box({0, 0, 10}, {22, 12, 10});
    duck.AddBox({18, 0, 28}, {7, 6, 8});
    duck.AddBox({27, 0, 26}, {5, 3, 2});
    return duck;
}

QuadMesh Butterfly()
{
    QuadMesh wings;
    wings.AddQuad({0, 8, 0}, {6, 0, 0}, {0, 8, 0});
    wings.AddQuad({0, -8, 0}, {6, 0, 0}, {0, 8, 0});
    wings.AddBox({0, 0, 0}, {5, 1, 1});
    return wings;
}
}
