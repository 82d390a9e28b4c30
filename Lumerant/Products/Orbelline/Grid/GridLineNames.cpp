#include "Orbelline/Grid/GridLineNames.h"

#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/ObjectsDB/WideText.h"

#include <TuningControl.h>

#include <algorithm>

namespace Orbelline3D
{
LineName LookUpLineName(const std::string& sceneObjectName)
{
    LineName name;
    name.label = Utf8ToWide(sceneObjectName);
    CObjectsDB* database = CObjectsDB::getSingletonPtr();
    if (database == nullptr)
        return name;
    const CObjectsDB::IdSet ids = database->GetSceneObjectIDs(sceneObjectName);
    if (ids.empty())
        return name;
    // The first id of the database's answer; the smallest, so that it does not depend on hashing.
    const int32_t id = *std::min_element(ids.begin(), ids.end());
    name.objectId = static_cast<uint32_t>(id);
    name.known = true;
    const std::wstring label = database->GetObjectInfo(id).label;
    if (!label.empty())
        name.label = label;
    return name;
}

std::string LanguagePrefix()
{
    const CObjectsDB* database = CObjectsDB::getSingletonPtr();
    return (database != nullptr ? database->GetLanguage() : std::string("en")) + ".";
}

float LanguageValue(TuningControl* tuning, const std::string& prefix, const std::string& name, float defaultValue)
{
    const std::string own = prefix + LanguagePrefix() + name;
    if (!tuning->HasParameter(own))
        tuning->SetParameter(own, tuning->GetParameter(prefix + "en." + name, defaultValue).Value);
    return tuning->GetParameter(own, defaultValue).Value;
}
}
