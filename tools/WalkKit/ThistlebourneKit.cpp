#include "ThistlebourneKit.h"

#include "WoodlandPictures.h"
#include "WoodlandPieces.h"
#include "WoodlandSounds.h"

#include <KitText.h>
#include <QuadMesh.h>

#include <filesystem>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
namespace Pieces = WoodlandPieces;

// A low rounded hill of heather: a flattened sphere sunk into the ground.
void AddHill(F& builder, const std::string& name, float x, float y, float radius)
{
    QuadMesh hill;
    hill.AddSphere(radius, 6, 12);
    F::Matrix flattened = F::Translation(x, y, -radius * 0.15f);
    flattened[10] = 0.3f;
    hill.AddTo(builder, name, "Heather 01", flattened);
}

bool WriteHills(const std::string& path)
{
    F builder;
    Pieces::AddMaterials(builder);
    Pieces::AddGround(builder, "Ground01", "Heather 01", 12000.0f);
    AddHill(builder, "Hill01", -2600, 3200, 2200);
    AddHill(builder, "Hill02", 2400, 4200, 2600);
    AddHill(builder, "Hill03", 300, 6200, 3000);
    Pieces::AddStrip(builder, "Stream01", "Water 01", {-1200, -3000}, {400, 1800}, 260);
    Pieces::AddStrip(builder, "Stream02", "Water 01", {400, 1800}, {2600, 3200}, 200);
    Pieces::AddPanorama(builder, "Panorama01", 11000.0f, 1800.0f);
    Pieces::AddOak(builder, "Oak01", -1300, 900, 1.1f);
    Pieces::AddOak(builder, "Oak02", 1500, 1900, 1.3f);
    for (int i = 0; i < 4; ++i)
        Pieces::AddBush(builder, Numbered("Bush%02d", i + 1), -700.0f + 500.0f * i, 400.0f + 250.0f * (i % 2), 110);
    for (int i = 0; i < 2; ++i)
        Pieces::AddRay(builder, Numbered("bb_Ray%02d", i + 1), -600.0f + 500.0f * i, 2500.0f, 1400);

    builder.AddNode("Dummy_sound_woodpecker01", "Oak02", F::Translation(0, -40, 260));
    builder.AddNode("Dummy_sound_birds01", "", F::Translation(-1300, 900, 700));
    builder.AddNode("Dummy_sound_birds02", "", F::Translation(1500, 1900, 800));
    builder.AddNode("Dummy_sound_crickets01", "", F::Translation(200, 0, 10));

    Pieces::AddCamera(builder, "Camera01_s_01", {-200, -2600, 240}, {300, 2000, 380});
    ScenePack::Light& sun = builder.AddLight("Omni01", "", ScenePack::Light::POINT, F::Translation(2000, 6000, 7000));
    sun.mutable_diffuse()->set_r(1.0f);
    sun.mutable_diffuse()->set_g(0.95f);
    sun.mutable_diffuse()->set_b(0.85f);
    sun.set_range(40000.0f);
    sun.set_attenconst(1.0f);
    return builder.Write(path);
}

const char* const kThistlebourneKitValues = "Ambient.r 0.6\n"
                            "Ambient.g 0.58\n"
                            "Ambient.b 0.55\n"
                            "Sounds.Ambient.MaxVolume 35\n"
                            "Sounds.River.MinDistance 500\n"
                            "Sounds.Woodpecker.MinDistance 600\n"
                            "Sounds.Woodpecker.MinTime 8\n"
                            "Sounds.Woodpecker.MaxTime 20\n"
                            "Sounds.Woodpecker.NumSimultaneousSounds 1\n"
                            "Sounds.Cuckoo.MinDistance 900\n"
                            "Sounds.Cuckoo.MinTime 12\n"
                            "Sounds.Cuckoo.MaxTime 30\n"
                            "Sounds.Cuckoo.NumSimultaneousSounds 1\n"
                            "Sounds.Cuckoo.MaxLoopRange 3\n"
                            "Sounds.Birds.MinDistance 700\n"
                            "Sounds.Birds.MinTime 1\n"
                            "Sounds.Birds.MaxTime 3\n"
                            "Sounds.Birds.NumSimultaneousSounds 2\n"
                            "Sounds.Birds.MaxLoopRange 2\n"
                            "Sounds.Crickets.MinDistance 400\n"
                            "Sounds.Crickets.MinTime 0.5\n"
                            "Sounds.Crickets.MaxTime 2\n"
                            "Sounds.Crickets.NumSimultaneousSounds 1\n"
                            "Sounds.Crickets.MaxLoopRange 2\n";
}

bool ThistlebourneKit::Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteHills(folder + "/thistlebourne.SSS") && Pieces::WriteSkybox(folder + "/Skybox2048.SSS") &&
           KitText::WriteText(folder + "/values.txt", kThistlebourneKitValues) &&
           WoodlandPictures::Write(folder + "/Textures") && WoodlandSounds::Write(folder + "/Sounds");
}
