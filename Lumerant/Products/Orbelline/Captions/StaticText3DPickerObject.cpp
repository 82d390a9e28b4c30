#include "Orbelline/Captions/StaticText3DPickerObject.h"

#include <EngineLog.h>
#include <TextureFont.h>
#include <util.h>

#include <OgreMath.h>
#include <OgreRay.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Orbelline3D
{
namespace
{
constexpr float kStaticText3DPickerObjectReferenceFontSize = 122.0f;

bool ScaleApplies(float scale)
{
    return std::fabs(scale - 1.0f) > 0.01f;
}
}

CStaticText3DPickerObject::CStaticText3DPickerObject(CStaticText3D* textSet, const CStaticText3D::TextHandle& handle,
                                                     const std::string& name, uint32_t objectId,
                                                     const TypeLookup& lookupType)
    : CObject(objectId, lookupType)
    , m_TextSet(textSet)
    , m_Handle(handle)
    , m_Name(name)
    , m_Position(Ogre::Vector3::ZERO)
{
    const auto& batches = textSet->GetBatches();
    if (handle.batch < batches.size() && handle.index < batches[handle.batch].anchors.size())
        m_Position = batches[handle.batch].anchors[handle.index];
    PreparePoints();
}

void CStaticText3DPickerObject::PreparePoints()
{
    m_Points.clear();
    m_PointsTextScale = m_TextSet->m_fTextScale;
    CStaticText3D::TextRecord* text = m_TextSet->FindText(m_Handle);
    // Without a font no text is drawn: there is nothing to pick.
    if (text == nullptr || text->text.empty() || m_TextSet->GetFont() == nullptr)
        return;
    const float scale = m_PointsTextScale;
    const float length = text->path.GetKeys().empty() ? 0.0f : text->path.GetKeys().back().value;
    const float width = m_TextSet->MeasureText(text->text, false);
    const size_t units = text->text.size();
    const Ogre::Vector2& texel = m_TextSet->GetFont()->GetTexelOffset();

    const float from = std::max(text->start + (text->centred ? (1.0f - scale) / 2.0f : 0.0f), 0.0f) * length;
    const float to = std::min(text->end - (1.0f - scale) / 2.0f, 1.0f) * length;
    const float step = (to - from) / static_cast<float>(units) / 2.0f;
    float glyphScale = scale * text->spacing;
    if (text->spacing <= FLT_EPSILON)
        glyphScale = width > 0.0f ? scale * length / width : 0.0f;

    Ogre::Vector3 first = Ogre::Vector3::ZERO;
    text->path.GetPoint(from, first);
    const Ogre::Vector3 up = first.normalisedCopy();
    Ogre::Vector3 point = first;
    for (size_t j = 1; j <= 2 * units; ++j)
    {
        const float at = std::min(to - 0.1f, from + static_cast<float>(j) * step);
        if (!text->path.GetPoint(at, point))
            LogEngineMessage(FormatString("%s: Failed to get position from spline. (%s)",
                                          "void __cdecl Orbelline3D::CStaticText3DPickerObject::PreparePoints(void)",
                                          m_Name.c_str()));
        const Ogre::Vector3 along = text->path.GetDirection();
        const Ogre::Vector3 across = along.crossProduct(up).normalisedCopy();
        const Ogre::Vector3 shift = glyphScale * (along * (text->offset.x - texel.x) +
                                                  across * (text->offset.y - texel.y) + up * text->offset.z);
        const Ogre::Vector3 height = kStaticText3DPickerObjectReferenceFontSize * glyphScale * across;
        if (j == 1)
        {
            m_Points.push_back(first + shift);
            m_Points.push_back(first + shift + height);
        }
        m_Points.push_back(point + shift);
        m_Points.push_back(point + shift + height);
    }
}

Ogre::Vector3 CStaticText3DPickerObject::TransformPoint(const Ogre::Vector3& point) const
{
    const Ogre::Vector3 world = m_TextSet->GetParentNode()->_getFullTransform() * point;
    if (!ScaleApplies(m_Scale))
        return world;
    const float distance = world.length();
    return world.normalisedCopy() * ((distance - m_Radius) * m_Scale + m_Radius);
}

bool CStaticText3DPickerObject::IntersectsBounds(const Ogre::Ray& ray, float, float) const
{
    if (!m_TextSet->IsTextVisible(m_Handle))
        return false;
    Ogre::AxisAlignedBox box = m_TextSet->GetBatches()[m_Handle.batch].bounds[m_Handle.index];
    if (ScaleApplies(m_Scale))
    {
        Ogre::AxisAlignedBox moved;
        for (const Ogre::Vector3& corner : box.getAllCorners())
            moved.merge(TransformPoint(corner));
        box = moved;
    }
    else
    {
        box.transform(m_TextSet->GetParentNode()->_getFullTransform());
    }
    return Ogre::Math::intersects(ray, box).first;
}

CObjectPicker::Hit CStaticText3DPickerObject::Intersect(const Ogre::Ray& ray, float, float) const
{
    if (m_Points.size() < 3)
        return {};
    std::vector<Ogre::Vector3> points;
    points.reserve(m_Points.size());
    for (const Ogre::Vector3& point : m_Points)
        points.push_back(TransformPoint(point));
    for (size_t i = 0; i + 2 < points.size(); ++i)
    {
        const Ogre::Vector3 normal = (points[i + 1] - points[i]).crossProduct(points[i + 2] - points[i]);
        const auto hit = Ogre::Math::intersects(ray, points[i], points[i + 1], points[i + 2], normal, true, true);
        if (hit.first)
            return {true, ray.getPoint(hit.second)};
    }
    return {};
}

void CStaticText3DPickerObject::SetScale(float globeRadius, float heightScale)
{
    m_Radius = globeRadius;
    m_Scale = heightScale;
}
}
