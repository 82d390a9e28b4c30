#pragma once

#include <SceneFileBuilder.h>

#include <string>

// The town systems' test scene: a small square in front of the camera
// "Camera01" with everything the halos, impostor groups, doors, barrier,
// camera control and grouped lights look for.
namespace TownSystemsScene
{
// Lamp markers Halo_A_01, Halo_B_01 and its child Halo_A_02, the look-alikes
// Halo_A_01x and MyHalo_A_01; billboards "bb2_traffic_01" and
// "bb2_Sedan_01_CarClone_01"; tree cards "Tree_Imposter_01_Atlas" (on atlas
// A, below "Trees_Scaled", scaled (2, 3, 4)), "_02_Atlas" (atlas A) and
// "_03_Atlas" (two parts: atlas B, then atlas A); the shop door leaves
// "Store_slide_door_01_01" and "_02" and the barrier arm
// "Lift_Barrier_01_01", each animated over 40 frames (opening 0..19,
// closing 19..39); the lights Light_Street_Big_07 (red), Light_Street_Big_08
// (blue), Light_Tree, Spot_Tree_01 and "Starlight Sun"; the still camera
// "Camera01" and the flying cameras "TownCamera_01" .. "_03".
bool Write(const std::string& path);
// A door leaf's or barrier arm's 40 frames: closed at frame 0, open at 19,
// closed again at 39 (30 frames a second).
void AddOpenAndClose(ScenePack::GeomObject& leaf, const SceneFileBuilder::Matrix& open,
                     const SceneFileBuilder::Matrix& closed);
// "Light_halo01.png" (a white glow) and the two atlases
// "Town_atlas_A.png" (a green tree) and "Town_atlas_B.png" (an orange one).
bool WriteTextures(const std::string& folder);
}
