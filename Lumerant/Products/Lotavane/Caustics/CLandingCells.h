#pragma once

#include "Lotavane/Water/CWaterHeightField.h"

#include <OgreCommon.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreMatrix4.h>

#include <cstddef>
#include <memory>

namespace Ogre
{
class IndexData;
}

namespace Lotavane3D
{
// Of the water's grid, drawn as the height field draws it (row pairs as
// strips), the cells whose light can land inside a window of the caustic
// texture: the light bends at the surface as the "Caustic" program bends it,
// and a cell that lands wholly outside the window draws nothing there. The
// index data draws only the rectangle of rows and columns around the landing
// cells, in the mesh's own order and with each triangle's corners in the
// mesh's own order, so that the window comes out as from the whole mesh. The
// indices are written again only when the rectangle changes. Render thread
// only.
class CLandingCells
{
public:
    // How the light bends on its way down: the program's "vNormalScale",
    // "RefractPerVertexParams".y (the floor's height) and .z.
    struct TBending
    {
        float normalScale = 0.0f;
        float bottomHeight = 0.0f;
        float refraction = 0.0f;
    };

    CLandingCells();
    ~CLandingCells();
    CLandingCells(const CLandingCells&) = delete;
    CLandingCells& operator=(const CLandingCells&) = delete;

    // The index data of the cells of the field's current vertices that land
    // in the window (left to right, top to bottom: x and y in the clip space
    // of worldViewProjection); null when the whole mesh is to be drawn (a
    // grid it cannot read, a projection without a fixed w). Empty index data
    // when no cell lands.
    Ogre::IndexData* Select(const CWaterHeightField& field, const Ogre::Matrix4& worldViewProjection,
                            const TBending& bending, const Ogre::FloatRect& window);

    // The last rectangle: first and last cell column and row (-1 when none).
    int FirstColumn() const { return m_firstColumn; }
    int LastColumn() const { return m_lastColumn; }
    int FirstRow() const { return m_firstRow; }
    int LastRow() const { return m_lastRow; }

private:
    void WriteIndices(size_t width, size_t nodes);

    std::unique_ptr<Ogre::IndexData> m_indexData;
    Ogre::HardwareIndexBufferSharedPtr m_buffer;
    int m_firstColumn = -1, m_lastColumn = -1, m_firstRow = -1, m_lastRow = -1;
    // What the written indices are for.
    size_t m_writtenWidth = 0, m_writtenNodes = 0;
    int m_written[4] = {-1, -1, -1, -1};
};
}
