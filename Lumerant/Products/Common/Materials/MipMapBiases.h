#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

class CTuningControlListener;

// Tunable mip-map biases of chosen entities' textures, grouped by the
// scene's text file "mipmaps.txt": a line "[name]" (trimmed, the whole line)
// opens the group "name" (the text between the first "[" and the last "]"),
// every other line is an ECMAScript pattern that must match an entity's whole
// name. Lines before the first group and under "[]" are ignored. The bias of
// a group is the tuning parameter "MipMapBiases.<name>".

// Every texture unit of every pass of every technique gets the bias (in a
// sampler of its own when other units share its sampler, so that other
// materials keep theirs).
void SetMaterialMipmapBias(const Ogre::MaterialPtr& material, float bias);

// One pattern line of the file with the group it belongs to.
struct MipMapBiasLine
{
    std::string group;
    std::string pattern;
    // From 0.
    size_t lineIndex = 0;
};

// The pattern lines of a file's trimmed lines, in file order.
std::vector<MipMapBiasLine> ReadMipMapBiasLines(const std::vector<std::string>& lines);

// Reads "mipmaps.txt" and links "MipMapBiases.<group>" through the listener
// to the material that each sub-entity of each matching entity has now
// (one link per sub-entity and match; the link holds the material, not the
// entity, and applies the value at once). A pattern that is no regular
// expression is logged with the file's name and line and skipped. Without a
// resource group manager or the file it throws the engine's item-not-found
// exception from "COrbelline::InitMipMapBiases", the name every scene's
// copy of this routine gives. Load thread, while the scene is built.
void InitMipMapBiases(Ogre::SceneManager* sceneManager, CTuningControlListener& listener);
