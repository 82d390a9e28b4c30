#include "CUnitSurface.h"

#include <RandomGenerators.h>
#include <TruncateToInt.h>

#include <algorithm>
#include <cmath>

namespace
{
// Cell indices stay this far inside the int range, so that neighbours and
// ring sizes never overflow.
constexpr int kIndexLimit = 1 << 30;

int CellIndex(float value)
{
    return std::clamp(TruncateToInt(value), -kIndexLimit, kIndexLimit);
}
}

CUnitSurface::CUnitSurface() = default;

CUnitSurface::~CUnitSurface()
{
    Clear();
}

void CUnitSurface::InitGrid(float originX, float originY, float width, float height, int columns, int rows)
{
    m_Grid.OriginX = originX;
    m_Grid.OriginY = originY;
    m_Grid.Width = width;
    m_Grid.Height = height;
    m_Grid.CellWidth = width / static_cast<float>(columns - 1);
    m_Grid.CellHeight = height / static_cast<float>(rows - 1);
    m_Grid.ColumnCells = columns - 1;
    m_Grid.RowCells = rows - 1;
    if (columns < 2 || rows < 2)
        return;
    m_Grid.Rows.assign(static_cast<size_t>(rows), RegularNet::Row(static_cast<size_t>(columns)));
}

void CUnitSurface::AddNode(int row, int column, float z)
{
    if (row < 0 || row >= static_cast<int>(m_Grid.Rows.size()))
        return;
    RegularNet::Row& entries = m_Grid.Rows[row];
    if (column < 0 || column >= static_cast<int>(entries.size()))
        return;
    const Ogre::Vector3 position(m_Grid.OriginX + static_cast<float>(column) * m_Grid.CellWidth,
                                 m_Grid.OriginY + static_cast<float>(row) * m_Grid.CellHeight, z);
    entries[column] = std::make_shared<NetNode>(position);
    m_Grid.LowestHeight = std::min(m_Grid.LowestHeight, z);
    m_Grid.HighestHeight = std::max(m_Grid.HighestHeight, z);
}

void CUnitSurface::CellOf(float x, float y, int& row, int& column) const
{
    column = CellIndex((x - m_Grid.OriginX) / m_Grid.CellWidth);
    row = CellIndex((y - m_Grid.OriginY) / m_Grid.CellHeight);
}

NetNode* CUnitSurface::GetRandomNodePosition()
{
    if (!m_Grid.NodeListBuilt)
    {
        for (const RegularNet::Row& row : m_Grid.Rows)
        {
            for (const std::shared_ptr<NetNode>& node : row)
            {
                if (node)
                    m_Grid.NodeList.push_back(node);
            }
        }
        m_Grid.NodeListBuilt = true;
    }
    if (m_Grid.NodeList.empty())
        return nullptr;
    return m_Grid.NodeList[RandomInt(0, static_cast<int>(m_Grid.NodeList.size()) - 1)].get();
}

NetNode* CUnitSurface::GetRandomNodeInRange(const Ogre::Vector3& position, float minDistance, float maxDistance)
{
    int r0, c0;
    CellOf(position.x, position.y, r0, c0);
    const float columnReach = maxDistance / m_Grid.CellWidth;
    const float rowReach = maxDistance / m_Grid.CellHeight;
    // The last column and row of nodes are never candidates.
    const int firstColumn = std::max(0, CellIndex(static_cast<float>(c0) - columnReach));
    const int lastColumn = std::min(m_Grid.ColumnCells - 1, CellIndex(static_cast<float>(c0) + columnReach));
    const int firstRow = std::max(0, CellIndex(static_cast<float>(r0) - rowReach));
    const int lastRow = std::min(m_Grid.RowCells - 1, CellIndex(static_cast<float>(r0) + rowReach));

    std::vector<NetNode*> candidates;
    for (int column = firstColumn; column <= lastColumn; ++column)
    {
        for (int row = firstRow; row <= lastRow; ++row)
        {
            NetNode* node = m_Grid.GetNode(row, column);
            if (!node)
                continue;
            const float dy = static_cast<float>(r0 - row) * m_Grid.CellHeight;
            const float dx = static_cast<float>(c0 - column) * m_Grid.CellWidth;
            const float distance = std::sqrt(dy * dy + dx * dx);
            if (minDistance <= distance && distance <= maxDistance)
                candidates.push_back(node);
        }
    }
    if (candidates.empty())
        return nullptr;
    return candidates[RandomInt(0, static_cast<int>(candidates.size()) - 1)];
}

bool CUnitSurface::GetSurfacePosition(Ogre::Vector3& out, float x, float y) const
{
    if (!m_Valid)
        return true;
    int r, c;
    CellOf(x, y, r, c);
    const NetNode* a = m_Grid.GetNode(r, c);
    const NetNode* b = m_Grid.GetNode(r, c + 1);
    const NetNode* cc = m_Grid.GetNode(r + 1, c + 1);
    const NetNode* d = m_Grid.GetNode(r + 1, c);
    if (!a || !b || !cc || !d)
        return false;

    // The cell splits along its diagonal from a to cc.
    const bool belowDiagonal =
        std::fabs(x - a->Position.x) >= std::fabs(y - a->Position.y) * m_Grid.CellWidth / m_Grid.CellHeight;
    const Ogre::Vector3& reference = belowDiagonal ? b->Position : d->Position;
    Ogre::Vector3 normal = (a->Position - reference).crossProduct(cc->Position - reference);
    normal.normalise();
    const float z =
        reference.z - (normal.x * (x - reference.x) + normal.y * (y - reference.y)) / normal.z;
    out = Ogre::Vector3(x, y, z);
    return true;
}

bool CUnitSurface::PlaceOnSurface(Ogre::Vector3& point, float x, float y) const
{
    if (!m_Valid)
        return true;
    if (GetSurfacePosition(point, x, y))
        return true;
    const NetNode* nearest = GetNearestNode(point);
    return nearest && point.distance(nearest->Position) <= m_Grid.CellWidth + m_Grid.CellHeight;
}

bool CUnitSurface::IsCellComplete(const Ogre::Vector3& point) const
{
    int r, c;
    CellOf(point.x, point.y, r, c);
    return m_Grid.GetNode(r, c) && m_Grid.GetNode(r, c + 1) && m_Grid.GetNode(r + 1, c + 1) &&
           m_Grid.GetNode(r + 1, c);
}

NetNode* CUnitSurface::GetNodeNear(float x, float y) const
{
    if (!m_Valid)
        return nullptr;
    int r, c;
    CellOf(x, y, r, c);
    static constexpr int kOrder[9][2] = {{0, 0},  {1, 0},   {1, 1},  {0, 1}, {-1, 1},
                                         {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (const auto& step : kOrder)
    {
        if (NetNode* node = m_Grid.GetNode(r + step[0], c + step[1]))
            return node;
    }
    return nullptr;
}

NetNode* CUnitSurface::FindInRing(int row, int column, int halfSize) const
{
    for (int c = column - halfSize; c <= column + halfSize; ++c)
    {
        if (NetNode* node = m_Grid.GetNode(row - halfSize, c))
            return node;
        if (NetNode* node = m_Grid.GetNode(row + halfSize, c))
            return node;
    }
    for (int r = row - halfSize + 1; r < row + halfSize; ++r)
    {
        if (NetNode* node = m_Grid.GetNode(r, column - halfSize))
            return node;
        if (NetNode* node = m_Grid.GetNode(r, column + halfSize))
            return node;
    }
    return nullptr;
}

NetNode* CUnitSurface::GetNearestNode(const Ogre::Vector3& point) const
{
    int r, c;
    CellOf(point.x, point.y, r, c);
    if (r < 0 || r >= m_Grid.RowCells || c < 0 || c >= m_Grid.ColumnCells)
    {
        const long long rowsAway = r < 0 ? -static_cast<long long>(r) : static_cast<long long>(r) - m_Grid.RowCells;
        const long long columnsAway =
            c < 0 ? -static_cast<long long>(c) : static_cast<long long>(c) - m_Grid.ColumnCells;
        const long long away = std::max(rowsAway, columnsAway);
        // Far outside, a scan of all nodes costs less than the rings.
        if (away * away >= static_cast<long long>(m_Grid.NodeList.size()))
        {
            NetNode* nearest = nullptr;
            float nearestDistance = 0.0f;
            for (const std::shared_ptr<NetNode>& node : m_Grid.NodeList)
            {
                const float distance = point.distance(node->Position);
                if (!nearest || distance < nearestDistance)
                {
                    nearest = node.get();
                    nearestDistance = distance;
                }
            }
            return nearest;
        }
    }
    if (NetNode* node = m_Grid.GetNode(r, c))
        return node;
    const int lastRing = std::max(m_Grid.RowCells, m_Grid.ColumnCells);
    for (int ring = 0; ring <= lastRing; ++ring)
    {
        if (NetNode* node = FindInRing(r, c, ring + 1))
            return node;
    }
    return nullptr;
}

NetNode* CUnitSurface::GetStartNode(const Ogre::Vector3& point, NetNode* target) const
{
    if (!target)
        return nullptr;
    const Ogre::Vector3 toTarget = target->Position - point;
    if (toTarget == Ogre::Vector3::ZERO)
        return nullptr;
    int r, c;
    CellOf(point.x, point.y, r, c);
    NetNode* corners[] = {m_Grid.GetNode(r, c), m_Grid.GetNode(r, c + 1), m_Grid.GetNode(r + 1, c + 1),
                          m_Grid.GetNode(r + 1, c)};
    NetNode* best = nullptr;
    float bestCosine = 0.0f;
    for (NetNode* corner : corners)
    {
        if (!corner)
            continue;
        const Ogre::Vector3 toCorner = corner->Position - point;
        if (toCorner == Ogre::Vector3::ZERO)
            return corner;
        const float cosine =
            toCorner.dotProduct(toTarget) / std::sqrt(toCorner.squaredLength() * toTarget.squaredLength());
        // A later corner wins a tie; one facing away never qualifies.
        if (cosine >= bestCosine)
        {
            best = corner;
            bestCosine = cosine;
        }
    }
    return best ? best : GetNearestNode(point);
}

NodeCollection* CUnitSurface::FindNodeCollection(const std::string& name) const
{
    for (const std::unique_ptr<NodeCollection>& collection : m_Grid.NodeCollections)
    {
        if (collection->Name == name)
            return collection.get();
    }
    return nullptr;
}

NodeCollection* CUnitSurface::AddNodeCollection(const std::string& name)
{
    if (NodeCollection* collection = FindNodeCollection(name))
        return collection;
    auto collection = std::make_unique<NodeCollection>();
    collection->Grid = &m_Grid;
    collection->Name = name;
    m_Grid.NodeCollections.push_back(std::move(collection));
    return m_Grid.NodeCollections.back().get();
}

void CUnitSurface::Clear()
{
    m_Grid.NodeCollections.clear();
    m_Grid.Rows.clear();
    m_Grid.NodeList.clear();
    m_Grid.NodeListBuilt = false;
    m_Grid.FrontierA.clear();
    m_Grid.FrontierB.clear();
    m_Valid = false;
}
