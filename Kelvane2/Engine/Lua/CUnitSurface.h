#pragma once

#include "RegularNet.h"
#include "SurfaceObjectHash.h"

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The walkable ground of scripted units: a regular grid of nodes over one
// scene object, each holding the height of the object's top at its place
// (x and y span the ground, z is up). Filled once, from a surface cache file
// or by casting rays at the object; then answers heights, near and random
// nodes and breadth-first routes. Owned by one script's controller (or the
// grass) and used only on the thread that runs it; path searches keep their
// work state in the grid, so they must not overlap.
// Split by concern: CUnitSurface.cpp (grid and queries), CUnitSurfaceFill.cpp
// (cache file, generation, links), CUnitSurfaceSearch.cpp (routes).
class CUnitSurface
{
public:
    // The largest grid a file, a script or the grass may ask for: 1024 x 1024
    // nodes, which with their links take some 250 MB.
    static constexpr long long kMaxNodes = 1LL << 20;
    // The nodes of a grid of that many cells each way (fewer than one counting as none).
    static long long NodeCount(int cellsX, int cellsY)
    {
        return (std::max(cellsX, 0) + 1LL) * (std::max(cellsY, 0) + 1LL);
    }

    CUnitSurface();
    ~CUnitSurface();
    CUnitSurface(const CUnitSurface&) = delete;
    CUnitSurface& operator=(const CUnitSurface&) = delete;

    // Sets the grid's frame; with at least two columns and two rows, also
    // makes the empty rows.
    void InitGrid(float originX, float originY, float width, float height, int columns, int rows);
    // Puts a node of height z at a grid position (replacing one there);
    // nothing outside the grid.
    void AddNode(int row, int column, float z);

    // Fills the grid from a surface cache file of the resource groups made for
    // the object with this hash. The caller then links the nodes, builds the
    // node list and marks the surface valid; on false it generates instead.
    bool Load(const std::string& resourceName, const SurfaceObjectHash& hash);
    // Fills the grid by casting rays down at the object's mesh, removes the
    // nodes under obstacle objects, links the nodes and marks the surface valid.
    bool Generate(Ogre::MovableObject* object, int cellsX, int cellsY);
    // Links every node to its existing neighbours: down, right, up, left, then
    // the corners whose two sides both exist. Runs once per filled grid.
    void LinkNodes();

    // A random node (builds the node list on first use); null without nodes.
    NetNode* GetRandomNodePosition();
    // A random node whose grid distance from the position's cell lies within
    // [minDistance, maxDistance]; null when none does.
    NetNode* GetRandomNodeInRange(const Ogre::Vector3& position, float minDistance, float maxDistance);

    // The point of the surface above (x, y), planar within each half of a
    // cell. False, out unchanged, where a corner of the cell is missing; true,
    // out unchanged, while the surface is not valid.
    bool GetSurfacePosition(Ogre::Vector3& out, float x, float y) const;
    // Moves the point onto the surface above (x, y); where there is no surface
    // there, true when a node lies within a cell's width plus height.
    bool PlaceOnSurface(Ogre::Vector3& point, float x, float y) const;
    bool IsCellComplete(const Ogre::Vector3& point) const;
    // The node of the point's cell or, failing that, of one of its eight neighbours.
    NetNode* GetNodeNear(float x, float y) const;
    // The node of the point's cell, else a near one from growing rings around
    // it, or for points far outside the grid the nearest of all.
    NetNode* GetNearestNode(const Ogre::Vector3& point) const;
    // The corner of the point's cell that best faces the target, else the nearest node.
    NetNode* GetStartNode(const Ogre::Vector3& point, NetNode* target) const;

    // Breadth-first route from start to target, both included, appended to out;
    // thin drops nodes that a straight walk can skip. False when the target
    // cannot be reached (out untouched).
    bool SearchPath(NetNode* start, NetNode* target, std::vector<NetNode*>& out, bool thin);
    // SearchPath from the start node of a point.
    bool FindPath(const Ogre::Vector3& start, NetNode* target, std::vector<NetNode*>& out, bool thin);

    NodeCollection* FindNodeCollection(const std::string& name) const;
    // The collection of that name, made empty and bound to the grid when missing.
    NodeCollection* AddNodeCollection(const std::string& name);
    // Collections are made by the unit manager and handed to the grid here.
    std::vector<std::unique_ptr<NodeCollection>>& GetNodeCollections() { return m_Grid.NodeCollections; }

    // Destroys the grid's contents.
    void Clear();

    // Generation removes the nodes under these objects (not owned).
    void AddObstacleObject(Ogre::MovableObject* object) { m_ObstacleObjects.push_back(object); }

    bool IsValid() const { return m_Valid; }
    void SetValid(bool valid) { m_Valid = valid; }
    float GetCellWidth() const { return m_Grid.CellWidth; }
    float GetCellHeight() const { return m_Grid.CellHeight; }
    const std::vector<std::shared_ptr<NetNode>>& GetNodeList() const { return m_Grid.NodeList; }
    const RegularNet& GetGrid() const { return m_Grid; }
    Ogre::MovableObject* GetSourceObject() const { return m_SourceObject; }

private:
    // The cell of a point: truncated toward zero, kept far from the int limits.
    void CellOf(float x, float y, int& row, int& column) const;
    NetNode* FindInRing(int row, int column, int halfSize) const;
    void AddLink(NetNode& node, NetNode* neighbour);
    void Thin(std::vector<NetNode*>& route) const;
    void RemoveNodesUnder(Ogre::Entity* obstacle);

    Ogre::MovableObject* m_SourceObject = nullptr;
    bool m_Valid = false;
    std::vector<Ogre::MovableObject*> m_ObstacleObjects;
    RegularNet m_Grid;
};
