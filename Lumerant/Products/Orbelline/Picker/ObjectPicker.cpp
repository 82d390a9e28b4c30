#include "Orbelline/Picker/ObjectPicker.h"

namespace Orbelline3D
{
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
    for (const uint32_t id : m_ObjectIds)
        m_ObjectTypes[id] = lookupType(id);
}

void CObjectPicker::CObject::SetScale(float, float)
{
}

void CObjectPicker::CObject::DebugDraw()
{
}
}
