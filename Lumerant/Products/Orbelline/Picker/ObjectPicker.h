#pragma once

#include <OgreRay.h>
#include <OgreVector.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>

namespace Orbelline3D
{
// The registry of the globe's pick objects: everything on the globe that
// stands for entries of the objects database.
class CObjectPicker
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
        // The type of an object of the database (the picker passes the database's).
        using TypeLookup = std::function<uint32_t(uint32_t objectId)>;

        CObject(uint32_t objectId, const TypeLookup& lookupType);
        CObject(const std::unordered_set<uint32_t>& objectIds, const TypeLookup& lookupType);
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

        const std::unordered_set<uint32_t>& GetObjectIds() const { return m_ObjectIds; }
        const std::map<uint32_t, uint32_t>& GetObjectTypes() const { return m_ObjectTypes; }

    private:
        void LoadObjectTypes(const TypeLookup& lookupType);

        std::unordered_set<uint32_t> m_ObjectIds;
        std::map<uint32_t, uint32_t> m_ObjectTypes;
    };

    using ObjectPtr = std::shared_ptr<CObject>;
};
}
