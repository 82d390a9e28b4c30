#pragma once

#include <SceneFileBuilder.h>

#include <string>

// A skinned koi of the given length along +Y (head forward), its back up +Z:
// a spine of bones "<prefix>Bone01".."Bone10" (Bone02 the head, Bone10 the
// tail stock) with the jaw ("_jaw_Bone01".."04"), the gills ("_gills_Bone01",
// "02") and the fins ("_plav_Bone01".."04" the pectoral and ventral fins,
// "05".."12" the two lobes of the tail) hung from it, each of these with a
// looping "<bone>_anim" track. The bones hang under boneParent (a node standing
// where the body does); the body node sits at placed under the scene root and
// holds two sub-meshes: the fins (finMaterial) first, the body second.
namespace KoiFigure
{
void Add(SceneFileBuilder& builder, const std::string& prefix, const std::string& boneParent,
         const SceneFileBuilder::Matrix& placed, float length, const std::string& bodyMaterial,
         const std::string& finMaterial);
}
