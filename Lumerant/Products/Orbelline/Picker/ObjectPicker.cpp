#include "Orbelline/Picker/ObjectPicker.h"

#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/Picker/GeomObject.h"
#include "Orbelline/Picker/SphereObject.h"
#include "Orbelline/Picker/TextObject.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cctype>
#include <regex>

namespace Orbelline3D
{
namespace
{
std::unordered_set<uint32_t> ToObjectIds(const CObjectsDB::IdSet& ids)
{
    std::unordered_set<uint32_t> objectIds;
    for (const int32_t id : ids)
        objectIds.insert(static_cast<uint32_t>(id));
    return objectIds;
}

CObjectsDB::IdSet SceneObjectIds(const std::string& name)
{
    CObjectsDB* database = CObjectsDB::getSingletonPtr();
    return database ? database->GetSceneObjectIDs(name) : CObjectsDB::IdSet();
}

// The name without its trailing decimal digits ("Lake12" is "Lake").
std::string WithoutTrailingDigits(std::string name)
{
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
        name.pop_back();
    return name;
}
}

uint32_t CObjectPicker::CObject::DatabaseType(uint32_t objectId)
{
    CObjectsDB* database = CObjectsDB::getSingletonPtr();
    return database ? static_cast<uint32_t>(database->GetObjectType(static_cast<int32_t>(objectId))) : 0;
}

CObjectPicker::CObject::CObject(uint32_t objectId, const TypeLookup& lookupType)
    : m_ObjectIds{objectId}
{
    LoadObjectTypes(lookupType);
}

CObjectPicker::CObject::CObject(const std::unordered_set<uint32_t>& objectIds, const TypeLookup& lookupType)
    : m_ObjectIds(objectIds)
{
    LoadObjectTypes(lookupType);
}

void CObjectPicker::CObject::LoadObjectTypes(const TypeLookup& lookupType)
{
    m_ObjectTypes.clear();
    for (const uint32_t id : m_ObjectIds)
        m_ObjectTypes[id] = lookupType(id);
}

void CObjectPicker::CObject::AddObjectId(uint32_t objectId, const TypeLookup& lookupType)
{
    m_ObjectIds.insert(objectId);
    m_ObjectTypes[objectId] = lookupType(objectId);
}

void CObjectPicker::CObject::SetScale(float, float)
{
}

void CObjectPicker::CObject::DebugDraw()
{
}

CObjectPicker::CObjectPicker(Ogre::Camera* camera, TuningControl* tuning)
    : CTuningControlListener(tuning)
    , m_Camera(camera)
{
    const auto& managers = Ogre::Root::getSingleton().getSceneManagers();
    if (!managers.empty())
        m_SceneManager = managers.begin()->second;
    GetParameter("ObjectPicker.Radius", 200.0f);
    AddParameterLink("ObjectPicker.Radius", [this](float value) { m_fRadius = value; });
    AddParameterLink("ObjectPicker.Radius_MaxZoom", [this](float value) { m_fRadiusMaxZoom = value; });
    AddParameterLink("OrbellineRadius", [this](float value) { m_fGlobeRadius = value; });
    LoadTypeWeights();
}

CObjectPicker::~CObjectPicker()
{
    m_Objects.clear();
    m_LastHits.clear();
    ClearParameterLinks();
}

void CObjectPicker::AddObject(const ObjectPtr& object)
{
    object->SetScale(m_fGlobeRadius, m_fScaleFactor);
    m_Objects.push_back(object);
}

void CObjectPicker::RemoveObject(const ObjectPtr& object)
{
    const auto found = std::find(m_Objects.begin(), m_Objects.end(), object);
    if (found != m_Objects.end())
        m_Objects.erase(found);
    m_LastHits.clear();
}

CObjectPicker::ObjectList CObjectPicker::FindObjectsByID(uint32_t objectId) const
{
    ObjectList found;
    for (const ObjectPtr& object : m_Objects)
        if (object->GetObjectIds().count(objectId) != 0)
            found.push_back(object);
    return found;
}

CObjectPicker::ObjectList CObjectPicker::PrepareObjects(const std::string& pattern, bool staticGeometry)
{
    return PrepareObjects(pattern, m_SceneManager, staticGeometry);
}

CObjectPicker::ObjectList CObjectPicker::PrepareObjects(const std::string& pattern, Ogre::SceneManager* sceneManager,
                                                        bool staticGeometry)
{
    ObjectList created;
    if (!sceneManager)
        return created;
    const std::regex matcher = MakeTextRegex(pattern);
    std::vector<Ogre::Entity*> helpers;
    for (const auto& [name, movable] : sceneManager->getMovableObjects("Entity"))
        if (std::regex_match(name, matcher))
            helpers.push_back(static_cast<Ogre::Entity*>(movable));

    for (Ogre::Entity* entity : helpers)
    {
        std::string name = entity->getName();
        CObjectsDB::IdSet ids = SceneObjectIds(name);
        if (ids.empty())
        {
            name = WithoutTrailingDigits(name);
            ids = SceneObjectIds(name);
        }
        if (ids.empty())
        {
            m_LogOnce(FormatString("%s: %s not found in DB.", __PRETTY_FUNCTION__, name.c_str()));
            entity->setVisible(false);
            continue;
        }
        const ObjectPtr object = MakeGeometryObject(entity, ToObjectIds(ids), staticGeometry);
        AddObject(object);
        created.push_back(object);
        DestroyHelper(sceneManager, entity, staticGeometry);
    }
    return created;
}

CObjectPicker::ObjectPtr CObjectPicker::MakeGeometryObject(Ogre::Entity* entity,
                                                           const std::unordered_set<uint32_t>& ids,
                                                           bool staticGeometry)
{
    if (staticGeometry)
        return std::make_shared<CGeomObject>(entity, ids);
    Ogre::SceneNode* node = entity->getParentSceneNode();
    auto object = std::make_shared<CGeomObject>(node, ids);
    if (!node || node->numAttachedObjects() == 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "A moving helper needs a node with its mesh",
                    "CObjectPicker::PrepareObjects");
    object->CopyMeshGeometry(static_cast<Ogre::Entity*>(node->getAttachedObject(0)));
    return object;
}

void CObjectPicker::DestroyHelper(Ogre::SceneManager* sceneManager, Ogre::Entity* entity, bool staticGeometry)
{
    Ogre::SceneNode* node = entity->getParentSceneNode();
    const std::string meshName = entity->getMesh()->getName();
    sceneManager->destroyEntity(entity);
    Ogre::MeshManager::getSingleton().remove(meshName, Ogre::RGN_AUTODETECT);
    if (staticGeometry && node && node->numAttachedObjects() == 0 && node->getParentSceneNode())
        node->getParentSceneNode()->removeAndDestroyChild(node->getName());
}

CObjectPicker::ObjectList CObjectPicker::PrepareSphereObjects(COrbellineObjectsGroup& group)
{
    ObjectList created;
    for (OrbellineObject& record : group.GetRecords())
    {
        const uint32_t id = static_cast<uint32_t>(record.objectID);
        const bool covered = std::any_of(m_Objects.begin(), m_Objects.end(), [&](const ObjectPtr& object) {
            return object->GetObjectIds().count(id) != 0 && !(object->GetType() == kGeometry && record.hasPoint);
        });
        if (covered)
            continue;
        const ObjectPtr sphere = std::make_shared<CSphereObject>(&record, m_fRadius);
        AddObject(sphere);
        created.push_back(sphere);
    }
    return created;
}

CObjectPicker::ObjectPtr CObjectPicker::CreateTextObject(OrbellineObject* record, CCaptionBatch* batch)
{
    if (!record)
        return nullptr;
    const ObjectPtr object = std::make_shared<CTextObject>(record, batch, m_fGlobeRadius);
    AddObject(object);
    return object;
}

void CObjectPicker::LoadTypeWeights()
{
    CObjectsDB* database = CObjectsDB::getSingletonPtr();
    m_TypeWeights = database ? database->GetTypeWeights() : TypeWeights();
}
}
