// Which object types the current mode, map and layers let the user pick and
// which path captions they show.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Captions/PathCaptions.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Ocean/Currents.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"

namespace Orbelline3D
{
namespace
{
// Fully zoomed out, the captions crowd too much to be picked.
constexpr float kCaptionPickingMinScale = -0.99f;

const char* const kMapNames[] = {"Unknown", "Physical", "Political", "Vegetation", "Languages"};

const char* MapName(int kind)
{
    return kind >= 0 && kind <= kMapLanguages ? kMapNames[kind] : kMapNames[0];
}

void ShowText(CStaticText3D* text, bool shown)
{
    if (text && text->m_bVisible != shown)
        text->SetVisible(shown);
}
}

std::string COrbelline::GetObjectsGroupName(size_t index)
{
    static const char* const kNames[kObjectsGroupCount] = {"City",     "AntarcticStation", "Island",  "Archipelago",
                                                           "Cape",     "Peninsular",       "Oceanobject", "Pole",
                                                           "Lake",     "Megapolis",        "Capital", "Country"};
    return index < kObjectsGroupCount ? kNames[index] : "Unknown";
}

void COrbelline::UpdateVisibleObjectTypes()
{
    CObjectsDB& database = CObjectsDB::getSingleton();
    if (!database.IsOpen())
        return;
    auto type = [&database](const char* name) { return database.GetTypeID(name); };

    const CObjectsDB::IdSet all = database.GetObjectTypeList();
    const int mapKind = mapRecord ? mapRecord->GetMapKind() : 0;
    CObjectsDB::IdSet allowed = database.GetAllowedTypesForModeAndMap(mode, MapName(mapKind));
    allowed.insert(type("CONTINENT"));

    const bool gridShown = (grid && grid->IsVisible()) || (timeZones && timeZones->shown) || mode == "Marvessa";
    if (!gridShown)
        allowed.erase(type("GRIDOBJECT"));
    allowed.erase(type("GRIDOBJECTSKYMAP"));
    if (!shipsVisible)
        allowed.erase(type("VEHICLE"));
    if (!planesVisible)
        allowed.erase(type("PLANE"));
    if (!(currents && currents->IsShown()))
        allowed.erase(type("CURRENT"));

    if (objectPicker)
    {
        objectPicker->m_bCaptionPicking = labelsEnabled && !(currentScale < kCaptionPickingMinScale);
        objectPicker->m_AllowedTypes.clear();
        for (int32_t id : all)
            if (allowed.count(id))
                objectPicker->m_AllowedTypes.insert(id);
    }

    if (mapKind != kMapPolitical)
        allowed.erase(type("COUNTRY"));
    const bool florique = mode == "Florique";
    const CObjectsDB::IdSet floriqueTypes = {type("ARCHIPELAGO"), type("OCEAN"), type("SEA")};
    const CObjectsDB::IdSet includeAllTypes = {type("ISLAND"), type("ARCHIPELAGO"), type("CAPE")};
    for (SplineGroup& group : splineGroups)
    {
        if (!group.captions)
            continue;
        const int32_t id = group.record.typeID;
        const bool shown = labelsEnabled && allowed.count(id) && (!florique || floriqueTypes.count(id));
        group.captions->m_bEnabled = shown;
        ShowText(group.captions->GetMainText(), shown);
        ShowText(group.captions->GetAlternativeText(), shown);
        if (includeAllTypes.count(id))
            group.captions->m_bShowCustomCaptions = mapKind != kMapPolitical;
    }

    if (currents)
        currents->SetVisible(true, labelsEnabled);
    if (grid)
        grid->SetTextVisible(labelsEnabled);
}
}
