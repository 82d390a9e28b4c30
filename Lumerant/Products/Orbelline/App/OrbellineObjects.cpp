// The globe's twelve objects groups filled from the objects database, their
// point symbols and the camera-facing billboards of the globe pack.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Weather/WeatherPlace.h"

#include <CPowerManager.h>
#include <StartsWith.h>
#include <TextureFont.h>

#include <OgreBillboardSet.h>
#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreStringConverter.h>
#include <OgreTimer.h>

#include <iterator>

namespace Orbelline3D
{
namespace
{
// The database types in the order they are read, with the group each fills
// (cities pick theirs by class).
struct TypeGroup
{
    const char* name;
    size_t group;
};
constexpr TypeGroup kTypeGroups[] = {
    {"CITY", 0},       {"ARCHIPELAGO", 3},  {"ISLAND", 2}, {"CAPE", 4},     {"PENINSULA", 5},
    {"LAKE", 8},       {"SEA", 8},          {"OCEAN", 8},  {"POLE", 7},     {"GRIDOBJECT", 7},
    {"OCEANOBJECT", 6}, {"COUNTRY", 11},    {"STATE", 11}, {"ANTARCTICSTATION", 1}, {"WATERFALL", 6}};

// Cities by class: 1 and 2 are the two capital kinds.
constexpr size_t kCapitalGroup = 9;
constexpr size_t kMainCapitalGroup = 10;
constexpr size_t kStationGroup = 1;

// The point symbols: group, texture rectangle and point-texture number.
struct PointSymbol
{
    size_t group;
    Ogre::FloatRect rect;
    unsigned texture;
};
const PointSymbol kPointSymbols[] = {
    {0, {0.75f, 0.75f, 1.0f, 1.0f}, 1}, {10, {0.0f, 0.0f, 0.5f, 0.5f}, 1},   {9, {0.5f, 0.5f, 0.75f, 0.75f}, 1},
    {2, {0.5f, 0.75f, 0.75f, 1.0f}, 1}, {4, {0.5f, 0.75f, 0.75f, 1.0f}, 2},  {7, {0.5f, 0.0f, 1.0f, 0.5f}, 1},
    {6, {0.75f, 0.5f, 1.0f, 0.75f}, 1}, {1, {0.5f, 0.5f, 0.75f, 0.75f}, 2}};

// The order in which groups give way to each other's labels.
constexpr size_t kNeighbourOrder[] = {1, 8, 0, 2, 3, 4, 5, 6, 7, 9, 10, 11};

bool UsesItalicFont(size_t group)
{
    return group == 2 || group == 6 || group == 8;
}
}

void COrbelline::AddPlacedObject(OrbellineObject& object, size_t group, uint64_t cityClass)
{
    auto* place = new WeatherPlace();
    place->position = object.position;
    place->weatherID = CObjectsDB::getSingleton().GetWeatherID(object.objectID);
    place->iconHandle.index = -1;
    place->batchIndex = cityClass;
    object.weatherPlace = place;
    objectsGroups[group].AddObject(object);
}

void COrbelline::InitOrbellineObjects()
{
    objectsGroups[8].m_iCaptionFlags = 3;
    objectsGroups[11].m_iCaptionFlags = 3;
    Ogre::Timer* timer = Ogre::Root::getSingletonPtr() ? Ogre::Root::getSingleton().getTimer() : nullptr;
    const unsigned long start = timer ? timer->getMilliseconds() : 0;

    CObjectsDB& database = CObjectsDB::getSingleton();
    for (const TypeGroup& type : kTypeGroups)
    {
        const int32_t typeID = database.GetTypeID(type.name);
        if (!IsObjectTypeEnabled(static_cast<unsigned>(typeID)))
            continue;
        const std::string name = type.name;
        for (OrbellineObject& object : database.GetOrbellineObjectsWithType(typeID, name == "COUNTRY"))
        {
            if (name == "CITY")
            {
                const int32_t cityClass = object.customProperty;
                if (cityClass == 2)
                    AddPlacedObject(object, kMainCapitalGroup, 2);
                else if (cityClass == 1)
                    AddPlacedObject(object, kCapitalGroup, 1);
                else
                    AddPlacedObject(object, type.group, 0);
                continue;
            }
            if (name == "ANTARCTICSTATION")
            {
                AddPlacedObject(object, kStationGroup, 0);
                continue;
            }
            if (name == "ISLAND")
                object.extra = object.customProperty == 1;
            else if (name == "GRIDOBJECT")
                object.extra = true;
            objectsGroups[type.group].AddObject(object);
        }
    }
    const unsigned long elapsed = timer ? timer->getMilliseconds() - start : 0;
    Ogre::LogManager::getSingleton().logMessage(std::string("InitOrbellineObjects: ") +
                                                std::to_string(static_cast<float>(elapsed)));

    for (size_t i = 0; i < objectsGroups.size(); ++i)
    {
        COrbellineObjectsGroup& group = objectsGroups[i];
        group.SetFont(UsesItalicFont(i) ? italicFont.get() : regularFont.get(), "");
        group.AddToTuning(GetObjectsGroupName(i), tuning);
        group.m_uRenderQueueGroup = static_cast<uint8_t>(70 + 2 * i);
        if (Ogre::BillboardSet* points = group.GetPoints())
            points->setRenderQueueGroup(group.m_uRenderQueueGroup);
        group.CreateCaptions(i == kStationGroup ? "OrbellineTextAS" : "OrbellineText");
        if (i == kStationGroup)
            group.SetShadowColor(Ogre::ColourValue::White);
        group.FindNeighbours(group);
    }
    for (size_t a = 0; a < std::size(kNeighbourOrder); ++a)
        for (size_t b = a; b < std::size(kNeighbourOrder); ++b)
            objectsGroups[kNeighbourOrder[a]].FindNeighbours(objectsGroups[kNeighbourOrder[b]]);
}

void COrbelline::RemoveGroupPointBillboards()
{
    for (COrbellineObjectsGroup& group : objectsGroups)
    {
        Ogre::BillboardSet* points = group.GetPoints();
        if (!points)
            continue;
        for (OrbellineObject& object : group.GetRecords())
            if (object.pointBillboard)
            {
                points->removeBillboard(object.pointBillboard);
                object.pointBillboard = nullptr;
            }
    }
}

void COrbelline::DeleteWeatherPlaces()
{
    for (COrbellineObjectsGroup& group : objectsGroups)
        for (OrbellineObject& object : group.GetRecords())
        {
            delete object.weatherPlace;
            object.weatherPlace = nullptr;
        }
}

void COrbelline::InitBillboards()
{
    for (const PointSymbol& symbol : kPointSymbols)
        objectsGroups[symbol.group].CreatePoints(sceneManager, symbol.rect, symbol.texture);

    Ogre::SceneNode* cameraNode = camera->getParentSceneNode();
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
    {
        if (name.size() < 5)
            continue;
        auto* entity = static_cast<Ogre::Entity*>(object);
        if (StartsWith(name, "bb_"))
        {
            billboards.Add(entity->getParentSceneNode(), cameraNode, CBillBoard::kTurnAboutAxis);
            entity->setRenderQueueGroup(57);
        }
        else if (StartsWith(name, "bb3_"))
        {
            billboards.Add(entity->getParentSceneNode(), cameraNode, CBillBoard::kLieWithView);
            entity->setRenderQueueGroup(55);
        }
    }
    billboards.SetCamera(cameraNode);
    CPowerManager::getSingleton().AddParticipant(&billboards);
}
}
