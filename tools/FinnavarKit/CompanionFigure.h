#pragma once

#include <SceneFileBuilder.h>

#include <string>

// A small skinned fish that swims with the sharks, made the way the scene's
// companions expect it, for an object name N:
//   N "Dummy01", N "rot_Dummy01"  the position node and its rotation child;
//   N                             the skinned body (material given);
//   N "Bone_Body01" .. "04"       the body chain from the head to the tail,
//                                 each bone a quarter of the body behind the last.
// Looking along −y with its back up +z; the bones keep the model's axes, so
// a turn about z bends the body sideways. A flat figure (a remora) is wider
// than deep with a sucker disc on its head; a deep one (a pilot fish) is
// deeper than wide with a forked tail.
namespace CompanionFigure
{
enum class Build
{
    Flat,
    Deep,
};

void Add(SceneFileBuilder& builder, const std::string& name, const std::string& material, float length, Build build,
         const SceneFileBuilder::Matrix& placement);
}
