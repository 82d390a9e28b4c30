#include "Orbelline/StarrySky/SceneObjectIds.h"

#include "Orbelline/ObjectsDB/ObjectsDB.h"

namespace Orbelline3D
{
std::unordered_set<uint32_t> SceneObjectIds(const std::string& sceneObjectName)
{
    std::unordered_set<uint32_t> ids;
    if (CObjectsDB* database = CObjectsDB::getSingletonPtr())
        for (const int32_t id : database->GetSceneObjectIDs(sceneObjectName))
            ids.insert(static_cast<uint32_t>(id));
    return ids;
}
}
