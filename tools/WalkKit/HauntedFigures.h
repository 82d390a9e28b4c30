#pragma once

#include <QuadMesh.h>
#include <RigFigure.h>
#include <SceneFileBuilder.h>

#include <array>

// The shapes of the haunted scenes' figures, hung on the bones a scene gives
// them: a witch in her cloak and pointed hat, an imp with horns, a skeleton
// with ribs, arms and legs, and a spider with eight legs. Each part follows
// one bone whole; sizes scale with s (a witch stands about 110 s high).
namespace HauntedFigures
{
using Vec = std::array<float, 3>;

QuadMesh Box(const Vec& centre, const Vec& half);
QuadMesh Ball(const Vec& centre, float radius);
// A frame turned by yaw about z and pitch about its x, at a place.
SceneFileBuilder::Matrix Turned(float yaw, float pitch, const Vec& at);

// Body and hat brim on body, the head with nose, brim and hat on head.
void WitchParts(RigFigure& figure, float s, int body, int head);
void ImpParts(RigFigure& figure, float s, int body, int head);
// Spine, ribs, pelvis, legs and arms on body (feet at its origin), the skull on skull.
void SkeletonParts(RigFigure& figure, int body, int skull);
// Body and head of radius r, four legs a side, on a bone.
void SpiderParts(RigFigure& figure, float r, int bone);
}
