// Filling a CUnitSurface: the cache file, generation by ray casts, linking.
#include "CUnitSurface.h"

#include <BlobCursor.h>
#include <EngineLog.h>
#include <MeshUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreRay.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace
{
constexpr uint32_t kSurfaceFormat = 0;
constexpr uint32_t kSurfaceVersion = 1;
constexpr size_t kHeaderSize = 52;
constexpr size_t kRecordSize = 20;
constexpr size_t kRecordsPerRead = 4096;

const char* const kBadFormat = "Error while loading surface, bad surface format.";

// A grid a file may ask for: at least one cell each way and no more nodes
// than the surface allows.
bool IsSaneGrid(long long columnCells, long long rowCells)
{
    return columnCells >= 1 && rowCells >= 1 && (columnCells + 1) * (rowCells + 1) <= CUnitSurface::kMaxNodes;
}

Ogre::DataStreamPtr OpenResource(const std::string& resourceName)
{
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups)
        return Ogre::DataStreamPtr();
    try
    {
        return groups->openResource(resourceName, groups->findGroupContainingResource(resourceName));
    }
    catch (const Ogre::Exception&)
    {
        return Ogre::DataStreamPtr();
    }
}
}

bool CUnitSurface::Load(const std::string& resourceName, const SurfaceObjectHash& hash)
{
    const Ogre::DataStreamPtr stream = OpenResource(resourceName);
    if (!stream)
        return false;

    uint8_t header[kHeaderSize];
    if (stream->read(header, kHeaderSize) != kHeaderSize)
    {
        LogEngineMessage(kBadFormat);
        return false;
    }
    BlobCursor fields(header, kHeaderSize, resourceName);
    if (fields.ReadU32() != kSurfaceFormat)
    {
        LogEngineMessage(kBadFormat);
        return false;
    }
    if (fields.ReadU32() != kSurfaceVersion)
    {
        LogEngineMessage("Error while loading surface, bad surface file header version.");
        return false;
    }
    const uint32_t hashX = fields.ReadU32();
    const uint32_t hashY = fields.ReadU32();
    const uint32_t hashZ = fields.ReadU32();
    if (hashX != hash.X || hashY != hash.Y || hashZ != hash.Z)
    {
        LogEngineMessage(
            "Warning trying to load surface, while object (to generate surface from) is different from hashed.");
        return false;
    }

    m_Grid.Width = fields.ReadF32();
    m_Grid.Height = fields.ReadF32();
    m_Grid.CellWidth = fields.ReadF32();
    m_Grid.CellHeight = fields.ReadF32();
    m_Grid.OriginX = fields.ReadF32();
    m_Grid.OriginY = fields.ReadF32();
    m_Grid.ColumnCells = static_cast<int32_t>(fields.ReadU32());
    m_Grid.RowCells = static_cast<int32_t>(fields.ReadU32());
    // The cell sizes are computed from the counts, which must make a grid
    // this process can hold.
    if (!IsSaneGrid(m_Grid.ColumnCells, m_Grid.RowCells))
    {
        LogEngineMessage(kBadFormat);
        return false;
    }
    InitGrid(m_Grid.OriginX, m_Grid.OriginY, m_Grid.Width, m_Grid.Height, m_Grid.ColumnCells + 1,
             m_Grid.RowCells + 1);

    // Node records up to the end; a partial record at the end is ignored.
    std::vector<uint8_t> records(kRecordSize * kRecordsPerRead);
    while (!stream->eof())
    {
        const size_t count = stream->read(records.data(), records.size()) / kRecordSize;
        if (count == 0)
            break;
        BlobCursor record(records.data(), count * kRecordSize, resourceName);
        for (size_t i = 0; i < count; ++i)
        {
            const int32_t row = static_cast<int32_t>(record.ReadU32());
            const int32_t column = static_cast<int32_t>(record.ReadU32());
            record.ReadBytes(8); // x and y follow from the grid
            AddNode(row, column, record.ReadF32());
        }
    }
    return true;
}

bool CUnitSurface::Generate(Ogre::MovableObject* object, int cellsX, int cellsY)
{
    Ogre::Entity* entity = dynamic_cast<Ogre::Entity*>(object);
    if (!entity || !entity->getParentSceneNode())
    {
        LogEngineMessage("Error while generating surface. Object to generate surface does not exist.");
        return false;
    }
    if (NodeCount(cellsX, cellsY) > kMaxNodes)
    {
        LogEngineMessage(FormatString("Error while generating surface. A grid of %d x %d cells is too large.",
                                      cellsX, cellsY));
        return false;
    }

    const Ogre::Vector3 minimum = GetMeshWorldMin(entity);
    const Ogre::Vector3 maximum = GetMeshWorldMax(entity);
    m_SourceObject = object;
    InitGrid(minimum.x, minimum.y, maximum.x - minimum.x, maximum.y - minimum.y, cellsX + 1, cellsY + 1);

    const float rayStartZ = maximum.z + 1.0f;
    for (int row = 0; row <= cellsY; ++row)
    {
        for (int column = 0; column <= cellsX; ++column)
        {
            const Ogre::Ray ray(Ogre::Vector3(minimum.x + static_cast<float>(column) * m_Grid.CellWidth,
                                              minimum.y + static_cast<float>(row) * m_Grid.CellHeight, rayStartZ),
                                Ogre::Vector3::NEGATIVE_UNIT_Z);
            Ogre::Vector3 hit;
            if (RaycastMovableObject(entity, ray, hit))
                AddNode(row, column, hit.z);
        }
    }

    for (Ogre::MovableObject* obstacle : m_ObstacleObjects)
    {
        Ogre::Entity* obstacleEntity = dynamic_cast<Ogre::Entity*>(obstacle);
        if (obstacleEntity && obstacleEntity->getParentSceneNode())
            RemoveNodesUnder(obstacleEntity);
    }

    LinkNodes();
    GetRandomNodePosition();
    m_Valid = true;
    return true;
}

void CUnitSurface::RemoveNodesUnder(Ogre::Entity* obstacle)
{
    const float rayStartZ = GetMeshWorldMax(obstacle).z + 1.0f;
    // The last row and the last column are left standing.
    for (int row = 0; row < m_Grid.RowCells && row < static_cast<int>(m_Grid.Rows.size()); ++row)
    {
        RegularNet::Row& entries = m_Grid.Rows[row];
        for (int column = 0; column < m_Grid.ColumnCells && column < static_cast<int>(entries.size()); ++column)
        {
            if (!entries[column])
                continue;
            const Ogre::Vector3& position = entries[column]->Position;
            Ogre::Vector3 hit;
            if (RaycastMovableObject(
                    obstacle, Ogre::Ray(Ogre::Vector3(position.x, position.y, rayStartZ), Ogre::Vector3::NEGATIVE_UNIT_Z),
                    hit))
                entries[column].reset();
        }
    }
}

void CUnitSurface::AddLink(NetNode& node, NetNode* neighbour)
{
    node.Links.push_back({node.Position.distance(neighbour->Position), neighbour});
}

void CUnitSurface::LinkNodes()
{
    for (int r = 0; r < static_cast<int>(m_Grid.Rows.size()); ++r)
    {
        for (int c = 0; c < static_cast<int>(m_Grid.Rows[r].size()); ++c)
        {
            NetNode* node = m_Grid.GetNode(r, c);
            if (!node)
                continue;
            NetNode* down = m_Grid.GetNode(r - 1, c);
            NetNode* right = m_Grid.GetNode(r, c + 1);
            NetNode* up = m_Grid.GetNode(r + 1, c);
            NetNode* left = m_Grid.GetNode(r, c - 1);
            for (NetNode* side : {down, right, up, left})
            {
                if (side)
                    AddLink(*node, side);
            }
            // A corner only where both of its sides exist, so routes never cut
            // the corner of a hole.
            const int diagonalRows[] = {-1, 1};
            for (const int dr : diagonalRows)
            {
                if (!(dr < 0 ? down : up))
                    continue;
                if (NetNode* corner = left ? m_Grid.GetNode(r + dr, c - 1) : nullptr)
                    AddLink(*node, corner);
                if (NetNode* corner = right ? m_Grid.GetNode(r + dr, c + 1) : nullptr)
                    AddLink(*node, corner);
            }
        }
    }
}
