#pragma once

#include <OgrePrerequisites.h>

#include <nlohmann/json.hpp>

// The scene of a scene manager as JSON with sorted keys, for comparisons and
// for reading in a failed test: "nodes" (the tree from the root, children in
// order, with position, orientation, scale and attached object names),
// "entities" (visibility and visibility flags, light mask, render-queue
// group and priority (-1 when nothing of it is queued), materials),
// "materials" (those the entities use, per pass: blending and blend
// operation, colour write, depth check, write and function, alpha
// rejection, transparent sorting, lighting and the ambient, diffuse,
// specular and emissive colours, fog, texture units (sampler mip-map bias,
// colour and alpha operations, scroll, scale, rotation, animation effects,
// animated frames and their duration) and the float and int constants of
// its programs), "lights" (with light masks), "cameras", "fog" and
// "ambient". Enum values are OGRE's numbers.
// Floats are rounded to 4 decimals, so that runs compare exactly.
nlohmann::json DumpScene(Ogre::SceneManager* sceneManager);
