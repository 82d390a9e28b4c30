#pragma once

#include <OgrePrerequisites.h>

#include <nlohmann/json.hpp>

// The scene of a scene manager as JSON with sorted keys, for comparisons and
// for reading in a failed test: "nodes" (the tree from the root, children in
// order, with position, orientation, scale and attached object names),
// "entities" (visibility, render queue, materials), "materials" (those the
// entities use: per pass blending, depth, fog, lighting, texture units (with
// their samplers' mip-map bias) and the float constants of its programs),
// "lights", "cameras", "fog" and "ambient".
// Floats are rounded to 4 decimals, so that runs compare exactly.
nlohmann::json DumpScene(Ogre::SceneManager* sceneManager);
