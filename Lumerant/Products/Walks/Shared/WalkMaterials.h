#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

// The material steps the walk scenes take after the framework's set-up. Load thread.
namespace Walks
{
// The pass is never fogged: its own fog settings override the scene's with
// mode none (white, density 0.001, from 0 to 1), and its programs follow.
void ExcludeFromFog(Ogre::Pass* pass);

// The first pass of every "Panorama.*" entity's first material is never fogged.
void ExcludePanoramasFromFog(Ogre::SceneManager* sceneManager);

// Every material whose first pass blends by source alpha over one minus
// source alpha draws opaque instead, unless its name contains one of the
// kept words (the fader's materials must keep their blending).
void MakeAlphaBlendedMaterialsOpaque(const std::vector<std::string>& keptWords = {"Fader"});

// Every material whose name begins with one of the prefixes draws opaque,
// blending or not (a walk's spruces and backgrounds).
void MakeMaterialsOpaqueByPrefix(const std::vector<std::string>& prefixes);

// The "bb2_.*Halo.*" billboards of the scene add their light by alpha, write
// no depth and draw late (queue 61), over the scene.
void MakeHalosAdditive(Ogre::SceneManager* sceneManager);
}
