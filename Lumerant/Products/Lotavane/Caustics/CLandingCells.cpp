#include "Lotavane/Caustics/CLandingCells.h"

#include <OgreHardwareBufferManager.h>
#include <OgreVertexIndexData.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Lotavane3D
{
CLandingCells::CLandingCells()
    : m_indexData(std::make_unique<Ogre::IndexData>())
{
}

CLandingCells::~CLandingCells() = default;

Ogre::IndexData* CLandingCells::Select(const CWaterHeightField& field, const Ogre::Matrix4& worldViewProjection,
                                       const TBending& bending, const Ogre::FloatRect& window)
{
    const size_t width = field.Width(), height = field.Height();
    const std::vector<CWaterHeightField::TWaterVertex>& vertices = field.Vertices();
    const Ogre::Matrix4& m = worldViewProjection;
    // Only a projection without a w of its own (the light's is orthographic)
    // keeps every landing where it lies on the picture.
    const bool flat = m[3][0] == 0.0f && m[3][1] == 0.0f && m[3][2] == 0.0f && m[3][3] == 1.0f;
    if (width < 2 || height < 2 || vertices.size() != width * height || !flat)
        return nullptr;

    // Where each node's light lands, in the texture's clip space, as the
    // "Caustic" program places it.
    thread_local std::vector<Ogre::Vector2> landed;
    landed.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const CWaterHeightField::TWaterVertex& v = vertices[i];
        const float fall = bending.refraction * (v.z - bending.bottomHeight) * 0.1f;
        const float x = v.x + v.nx * bending.normalScale * fall;
        const float y = v.y + v.ny * bending.normalScale * fall;
        const float z = bending.bottomHeight;
        const Ogre::Vector2 clip(m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3],
                                 m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3]);
        if (!std::isfinite(clip.x) || !std::isfinite(clip.y))
            return nullptr;
        landed[i] = clip;
    }

    int firstColumn = static_cast<int>(width), lastColumn = -1, firstRow = static_cast<int>(height), lastRow = -1;
    for (size_t row = 0; row + 1 < height; ++row)
        for (size_t column = 0; column + 1 < width; ++column)
        {
            const size_t corner = row * width + column;
            const Ogre::Vector2& a = landed[corner];
            const Ogre::Vector2& b = landed[corner + 1];
            const Ogre::Vector2& c = landed[corner + width];
            const Ogre::Vector2& d = landed[corner + width + 1];
            if (std::max({a.x, b.x, c.x, d.x}) < window.left || std::min({a.x, b.x, c.x, d.x}) > window.right ||
                std::max({a.y, b.y, c.y, d.y}) < window.top || std::min({a.y, b.y, c.y, d.y}) > window.bottom)
                continue;
            firstColumn = std::min(firstColumn, static_cast<int>(column));
            lastColumn = std::max(lastColumn, static_cast<int>(column));
            firstRow = std::min(firstRow, static_cast<int>(row));
            lastRow = std::max(lastRow, static_cast<int>(row));
        }
    if (lastColumn < 0)
        firstColumn = firstRow = -1;
    m_firstColumn = firstColumn;
    m_lastColumn = lastColumn;
    m_firstRow = firstRow;
    m_lastRow = lastRow;
    WriteIndices(width, vertices.size());
    return m_indexData.get();
}

void CLandingCells::WriteIndices(size_t width, size_t nodes)
{
    const int rectangle[4] = {m_firstColumn, m_lastColumn, m_firstRow, m_lastRow};
    if (width == m_writtenWidth && nodes == m_writtenNodes && std::equal(rectangle, rectangle + 4, m_written))
        return;
    std::vector<uint32_t> indices;
    if (m_lastColumn >= 0)
        CWaterHeightField::AppendStripIndices(indices, width, m_firstColumn, m_lastColumn, m_firstRow, m_lastRow);
    // Room for the whole grid: a larger rectangle later needs no new buffer.
    const size_t room = CWaterHeightField::StripIndexCount(width, nodes / width);
    if (!m_buffer || width != m_writtenWidth || nodes != m_writtenNodes)
        m_buffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
            CWaterHeightField::IndexTypeFor(nodes), std::max<size_t>(room, 1), Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY);
    if (!indices.empty())
        CWaterHeightField::WriteIndices(*m_buffer, indices);
    m_indexData->indexBuffer = m_buffer;
    m_indexData->indexStart = 0;
    m_indexData->indexCount = indices.size();
    m_writtenWidth = width;
    m_writtenNodes = nodes;
    std::copy(rectangle, rectangle + 4, m_written);
}
}
