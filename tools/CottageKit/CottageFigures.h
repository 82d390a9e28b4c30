#pragma once

#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <array>
#include <string>

// The cottages' figures and buildings, low-poly but plain to see.
namespace CottageFigures
{
using Vec = std::array<float, 3>;

// The cottage at a place: timber walls, a pitched roof, a chimney, a door
// and two windows of the materials named, with a candle flame
// "bb_Candle_flame01" behind one.
void AddCottage(SceneFileBuilder& builder, const Vec& at, const std::string& windows, const std::string& door);
// A lamp post with its glass of the material named, its halo "bb2_Lamp_Halo01" and its light "Lamp01".
void AddLamp(SceneFileBuilder& builder, const Vec& at, const std::string& glass);
// A rowing boat "Boat01" (the node that rocks) with its hull, seats and the
// depth-only "Hull_waterclip01", tied to a post by "Rope01" and "Rope02".
void AddBoat(SceneFileBuilder& builder, const Vec& at);
// A dog standing ("Dog_stand" on "Dog_stand_dummy", its jaw node "Dog_standJaw"
// animated for 16 s, "Dummy_Dog_stand" where it is heard), or sitting
// ("Dog_sit" with its head node "Dog_sit_armature#Dog_photoHead").
void AddStandingDog(SceneFileBuilder& builder, const Vec& at);
void AddSittingDog(SceneFileBuilder& builder, const Vec& at);
// One of the family, skinned: the figure "<name>" on the root bone
// "<name>_armature", its head on the bone (and node) head, sitting or
// standing, the view node "<view>" before its eyes.
void AddFamilyMember(SceneFileBuilder& builder, const std::string& name, const std::string& head,
                     const std::string& view, const Vec& at, float size, bool sitting, const std::string& material);
// A small bird with spread wings, facing +x.
QuadMesh Bird();
// A duck on the water, facing +x.
QuadMesh Duck();
// A butterfly of two wing pairs.
QuadMesh Butterfly();
}
