#pragma once

#include <SceneFileBuilder.h>

#include <string>

// A low-poly shark as a skinned figure of a scene file, made the way the
// underwater scene's units expect it, for an object name N:
//   N "Dummy01", N "rot_Dummy01"   the position node and its rotation child;
//   N                              the skinned body (skin material given);
//   N "Bone_Body01" .. "04"        the body chain from the chest to the tail stock,
//   N "Bone_Head01", "Bone_Head02" the head and the upper jaw, N "Bone_Jaw01"
//                                  the lower jaw, N "Bone_LHand01", "RHand01"
//                                  the pectoral fins, N "Bone_Spin01" the
//                                  dorsal fin, N "Bone_UTale01" .. "03" the
//                                  upper lobe of the tail, N "Bone_DTale01"
//                                  the lower one: bones and their marker nodes;
//   N "EyeLeft01", "EyeRight01"    the eyes (eye material given) on the upper jaw;
//   N "_FinnavaruckerPoint01" .. 04 where remoras cling: under the chest
//                                  (second body bone), on the flank behind
//                                  it (third), low on the other flank (first
//                                  and second).
// About 36 units long, looking along −y with its back up +z. The body and
// head bones keep the model's axes (x to the shark's left, so a turn about
// it drops the lower jaw and lifts the upper one; z up, so the body bends
// sideways); the tail bones turn y up, so a turn about it sweeps the tail.
// The skin's texture runs around the body (u: 0 the back, 0.5 the belly)
// and along it (v: 0 the snout).
namespace SharkFigure
{
void Add(SceneFileBuilder& builder, const std::string& name, const std::string& skin, const std::string& eyes,
         const SceneFileBuilder::Matrix& placement);
}
