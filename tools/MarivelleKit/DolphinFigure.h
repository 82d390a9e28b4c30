#pragma once

#include <SceneFileBuilder.h>

#include <string>

// A low-poly dolphin as a skinned figure of a scene file, made the way the
// open-sea units expect it, for an object name N:
//   N "Dummy01"                the node that carries the position, with
//   N "rot_Dummy01"            its one child, which carries the orientation;
//   N                          the skinned mesh under it (material given);
//   N "Bone_Body01" .. "06"    the body chain from the chest to the tail,
//   N "Bone_Head01", "Head02"  the head, N "Bone_Jaw01" the lower jaw,
//   N "Bone_LHand01", "RHand01" the flippers, N "Bone_Spin01" the dorsal fin:
//                              bones and the nodes that mark their rest pose.
// The model is about 28 units long, looks along its −y axis with its back up
// +z; every bone's z axis points to the animal's right, so that turns about
// it bend the body up and down and drop the jaw. The skin's texture runs
// around the body (u: 0 the back, 0.5 the belly) and along it (v: 0 the snout).
namespace DolphinFigure
{
void Add(SceneFileBuilder& builder, const std::string& name, const std::string& material,
         const SceneFileBuilder::Matrix& placement);
}
