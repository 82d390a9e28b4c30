#pragma once

#include <OgrePrerequisites.h>

#include <string>

// How the clock's scene file is drawn: the scene loader's materials write
// no depth (ClockSceneSetUp), so the scene orders its layers itself: the
// back plate and the occluders fill the depth buffer first, the shadows
// darken what lies under them, the dial's digits add their light and the
// hands come last. Load thread, once the scene file is loaded.
namespace Tickerand3D
{
// Every entity whose name matches the pattern (whole name): the first pass
// of its first sub-entity's material adds its texture's light (blending
// SOURCE_ALPHA, ONE) and scrolls texture unit 0 at u, v per second.
void SetEntityTextureScroll(Ogre::SceneManager* sceneManager, const std::string& pattern, float u, float v);
// Materials named "... shad 0<digit>": their first pass multiplies what
// lies under it (DEST_COLOUR, SOURCE_COLOUR; grey 0.5 keeps it), unlit.
void BlendShadowMaterials();
// Entities named "Arrow_...", the hands and their shadows, go to render-queue group 100.
void DrawArrowsLast(Ogre::SceneManager* sceneManager);
// Entities named "..._occ" go to render-queue group 10 and write only
// depth; "Plata_back01", the back plate, goes there too, opaque and
// writing depth.
void DrawOccludersFirst(Ogre::SceneManager* sceneManager);
}
