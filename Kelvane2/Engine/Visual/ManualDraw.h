#pragma once

#include <OgreCommon.h>
#include <OgrePrerequisites.h>

// Draws the render operation with the pass into the viewport (none: the one
// set last) at the world transform, seen with the view and projection: what
// the scene manager's manual drawing of an operation does, with a kept camera
// (ManualDrawCamera) instead of one made for each draw. Outside the engine's
// drawing of a frame.
void DrawOperationManually(Ogre::SceneManager* sceneManager, Ogre::RenderOperation& operation, Ogre::Pass* pass,
                           Ogre::Viewport* viewport, const Ogre::Affine3& world, const Ogre::Affine3& view,
                           const Ogre::Matrix4& projection);

// The "worldviewproj_matrix" that DrawOperationManually hands the pass's
// programs for a draw at the world transform into the viewport (none: the
// one set last).
Ogre::Matrix4 ManualWorldViewProjection(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport,
                                        const Ogre::Affine3& world, const Ogre::Affine3& view,
                                        const Ogre::Matrix4& projection);

// Draws a renderable (its render operation at its world transform) with the
// pass into the viewport, outside the engine's drawing of a frame: the scene
// manager's own form for renderables needs a camera in progress. A mirrored
// view draws with the winding turned round. The renderable's animation must
// be up to date (queue its entity first). The pass's programs see the lights
// given (the object's own, as queryLights hands them); without any they see
// whatever lights the engine last set. Given indices, it draws those of the
// renderable's vertices instead of its own.
void DrawManually(Ogre::SceneManager* sceneManager, Ogre::Renderable* renderable, Ogre::Pass* pass,
                  Ogre::Viewport* viewport, const Ogre::Affine3& view, const Ogre::Matrix4& projection,
                  const Ogre::LightList* lights = nullptr, Ogre::IndexData* indices = nullptr);
