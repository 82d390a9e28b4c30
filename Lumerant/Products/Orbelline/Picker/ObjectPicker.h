#pragma once

#include "Common/Logging/LogOnce.h"

#include "Orbelline/ObjectsDB/ObjectsDB.h"

#include <CTuningControlListener.h>

#include <OgreRay.h>
#include <OgreVector.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Ogre
{
class Camera;
class Entity;
class SceneManager;
}

namespace Orbelline3D
{
class CCaptionBatch;
class COrbellineObjectsGroup;
struct OrbellineObject;

// The registry of the globe's pick objects: everything on the globe that
// stands for entries of the objects database. It makes the three basic
// kinds (helper meshes, group points, captions); the layers derive their
// own from CObject and register them here. It keeps the selection state
// that the globe scene writes; it selects nothing itself.
class CObjectPicker : public CTuningControlListener
{
public:
    // The kinds of pick object, as GetType reports them.
    enum ObjectType
    {
        kGeneric = 0,
        kGeometry = 1,
        kSphere = 2,
        kCaption = 3,
        kPathCaption = 4,
    };

    // The result of an exact ray test.
    struct Hit
    {
        bool hit = false;
        Ogre::Vector3 point = Ogre::Vector3::ZERO;
    };

    // One pick object: the database objects it stands for, their types,
    // where it lies and how a ray meets it. Held by shared pointers.
    class CObject
    {
    public:
        // The type of an object of the database.
        using TypeLookup = std::function<uint32_t(uint32_t objectId)>;

        // The open objects database's answer; 0 without a database.
        static uint32_t DatabaseType(uint32_t objectId);

        explicit CObject(uint32_t objectId, const TypeLookup& lookupType = DatabaseType);
        explicit CObject(const std::unordered_set<uint32_t>& objectIds, const TypeLookup& lookupType = DatabaseType);
        virtual ~CObject() = default;

        // Coarse test: may the ray (at the pointer's screen position) hit the object at all.
        virtual bool IntersectsBounds(const Ogre::Ray& ray, float screenX, float screenY) const = 0;
        // Exact test: where the ray meets the object.
        virtual Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const = 0;
        // The world position that stands for the object.
        virtual Ogre::Vector3 GetPosition() const = 0;
        // Objects above the surface follow the globe's height scale; the base stands still.
        virtual void SetScale(float globeRadius, float heightScale);
        virtual int GetType() const { return kGeneric; }
        // Adds the test geometry's edges to the debug lines; the base has none.
        virtual void DebugDraw();

        // Asks the type of each id anew, in the id set's order; ids no longer
        // held lose their entries.
        void LoadObjectTypes(const TypeLookup& lookupType = DatabaseType);
        // The object also stands for the id (a region or country that the
        // same shape belongs to); its type is asked at once.
        void AddObjectId(uint32_t objectId, const TypeLookup& lookupType = DatabaseType);

        const std::unordered_set<uint32_t>& GetObjectIds() const { return m_ObjectIds; }
        const std::map<uint32_t, uint32_t>& GetObjectTypes() const { return m_ObjectTypes; }

    protected:
        // For kinds that learn their ids after construction (a plane from
        // its node's name); LoadObjectTypes follows.
        void SetObjectIds(const std::unordered_set<uint32_t>& objectIds) { m_ObjectIds = objectIds; }

    private:
        std::unordered_set<uint32_t> m_ObjectIds;
        std::map<uint32_t, uint32_t> m_ObjectTypes;
    };

    class CGeomObject;
    class CSphereObject;
    class CTextObject;

    using ObjectPtr = std::shared_ptr<CObject>;
    using ObjectList = std::vector<ObjectPtr>;

    struct HitRecord
    {
        ObjectPtr object;
    };

    // The caption weights per type id, as the objects database has them.
    using TypeWeights = std::map<int32_t, CObjectsDB::TypeWeight>;

    // Reads its radii from the tuning tree and the type weights from the
    // objects database; the scene manager is the engine's first.
    CObjectPicker(Ogre::Camera* camera, TuningControl* tuning);
    ~CObjectPicker() override;

    CObjectPicker(const CObjectPicker&) = delete;
    CObjectPicker& operator=(const CObjectPicker&) = delete;

    // Scales the object to the globe ("OrbellineRadius" as the tuning holds
    // it now) and appends it.
    void AddObject(const ObjectPtr& object);
    // Removes the first entry of the object; the last hits go in any case.
    void RemoveObject(const ObjectPtr& object);
    // The registered objects that stand for the id, in registration order.
    ObjectList FindObjectsByID(uint32_t objectId) const;

    // Turns the helper entities whose whole name matches the pattern into
    // geometry pick objects and registers them; the entities go. A name the
    // database does not know (even without its trailing digits) is logged,
    // once while the picker lives, and its entity hidden. Static objects keep their node's transform of now;
    // the others follow the node.
    ObjectList PrepareObjects(const std::string& pattern, Ogre::SceneManager* sceneManager, bool staticGeometry);
    ObjectList PrepareObjects(const std::string& pattern, bool staticGeometry);
    // A sphere for each record of the group whose object has no pick object
    // yet (geometry does not count for a record with a point).
    ObjectList PrepareSphereObjects(COrbellineObjectsGroup& group);
    // The record's caption as a pick object, registered; none for no record.
    ObjectPtr CreateTextObject(OrbellineObject* record, CCaptionBatch* batch);
    void LoadTypeWeights();

    const ObjectList& GetObjects() const { return m_Objects; }
    float GetRadius() const { return m_fRadius; }
    float GetRadiusMaxZoom() const { return m_fRadiusMaxZoom; }
    float GetGlobeRadius() const { return m_fGlobeRadius; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }

    // State the globe scene keeps here.
    std::vector<HitRecord> m_LastHits;
    std::unordered_set<int32_t> m_AllowedTypes;
    float m_fPickFactor = 1.0f;
    Ogre::Vector2 m_PointerPosition{-10.0f, -10.0f};
    Ogre::Ray m_Ray{Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_Z};
    // Handed to SetScale of every object added.
    float m_fScaleFactor = 1.0f;
    float m_fOwnerFactor = 1.0f;
    TypeWeights m_TypeWeights;
    bool m_bSkyMode = false;
    // Whether captions can be picked: off while labels are hidden or the
    // globe is zoomed fully out, where captions crowd each other.
    bool m_bCaptionPicking = true;

private:
    ObjectPtr MakeGeometryObject(Ogre::Entity* entity, const std::unordered_set<uint32_t>& ids, bool staticGeometry);
    static void DestroyHelper(Ogre::SceneManager* sceneManager, Ogre::Entity* entity, bool staticGeometry);

    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Camera* m_Camera;
    ObjectList m_Objects;
    float m_fRadius = 200.0f;
    float m_fRadiusMaxZoom = 0.0f;
    float m_fGlobeRadius = 0.0f;
    // A helper the database does not know is named once while the picker lives.
    LogOnce m_LogOnce;
};
}
