#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

namespace Orbelline3D
{
// The ids of the database objects linked to a scene object of that name;
// none without an open objects database.
std::unordered_set<uint32_t> SceneObjectIds(const std::string& sceneObjectName);
}
