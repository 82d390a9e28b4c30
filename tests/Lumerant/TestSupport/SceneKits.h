#pragma once

#include <map>
#include <string>

// The content kits the build writes for scene hosts: host class → the kit's
// folder in the program folder ("Resources/<Family>"), as each family's
// tools/<Family>Packs/CMakeLists.txt names them (lm_add_scene_kit ... HOSTS).
namespace SceneKits
{
const std::map<std::string, std::string>& Folders();
// The kit folder of a host class; empty when the class has none.
std::string FolderOf(const std::string& hostClass);
}
