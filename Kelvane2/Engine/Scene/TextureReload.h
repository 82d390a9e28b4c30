#pragma once

#include <OgreTexture.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// A scene's switch between full and reduced textures: which textures it
// loads again and how. Load or render thread, while no frame draws.

// The textures named in always, and every other texture at least
// minimumWidth wide whose whole name does not match ".*(Font|Outline|Arrow).*",
// in the texture manager's order.
std::vector<Ogre::TexturePtr> TexturesToReload(const std::set<std::string>& always, uint32_t minimumWidth);

// Loads the texture again, at once, under the manual texture loader's
// present settings, and points every texture unit that showed it at the new
// one. A texture from a file is looked up as the scene loader looks up a name
// (the file found may be another format of the name); a texture packed in a
// scene file is decoded from that file again. Without either the texture
// stays as it was, the warning "<signature>: Cannot reload <name>, texture
// not found." is logged and the answer is false.
bool ReloadTexture(const Ogre::TexturePtr& texture, const std::string& signature);
