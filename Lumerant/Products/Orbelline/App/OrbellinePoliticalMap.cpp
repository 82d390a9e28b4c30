// The territory drawn in grey on the political map and normally on every
// other map.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"

#include <EngineLog.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <exception>

namespace Orbelline3D
{
void COrbelline::ShowNodeIfPresent(const char* name, bool visible)
{
    if (sceneManager->hasSceneNode(name))
        sceneManager->getSceneNode(name)->setVisible(visible, true);
}

namespace
{
void LogCheckFailure()
{
    LogEngineMessage("Error: Failed to check c\\objects!");
}
}

void COrbelline::ShowCrimeaForMap()
{
    const bool political = mapRecord && mapRecord->GetMapKind() == kMapPolitical;
    ShowNodeIfPresent("Continent_Crimea grey", political);
    ShowNodeIfPresent("Continent_Crimea", !political);
}

void COrbelline::ApplyCrimeaVisibility()
{
    try
    {
        ShowCrimeaForMap();
    }
    catch (const std::exception&)
    {
        LogCheckFailure();
    }
}

void COrbelline::RemoveUnusedObjects(CSceneLoader*)
{
    try
    {
        if (objectPicker)
        {
            CObjectsDB& database = CObjectsDB::getSingleton();
            const auto region = static_cast<uint32_t>(database.GetObjectIDByName("Southern_Federal_District"));
            const auto disputed = static_cast<uint32_t>(database.GetObjectIDByName("Crimean Crisis"));
            const auto country = static_cast<uint32_t>(database.GetObjectIDByName("Russia"));
            // The shape of the disputed territory answers for its region and its country too.
            CObjectPicker::ObjectPtr territory;
            for (const CObjectPicker::ObjectPtr& object : objectPicker->FindObjectsByID(region))
                if (object->GetObjectIds().count(disputed))
                    territory = object;
            if (territory)
            {
                territory->AddObjectId(region);
                territory->AddObjectId(country);
            }
        }
        ShowCrimeaForMap();
    }
    catch (const std::exception&)
    {
        LogCheckFailure();
    }
}
}
