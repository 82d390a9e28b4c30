// Routes over a CUnitSurface: breadth-first search and thinning.
#include "CUnitSurface.h"

#include <algorithm>

bool CUnitSurface::SearchPath(NetNode* start, NetNode* target, std::vector<NetNode*>& out, bool thin)
{
    if (!start || !target || start == target)
        return false;

    m_Grid.PathFound = false;
    for (RegularNet::Row& row : m_Grid.Rows)
    {
        for (const std::shared_ptr<NetNode>& node : row)
        {
            if (node)
                node->SearchLevel = NetNode::kUnvisited;
        }
    }
    std::vector<NetNode*>& frontier = m_Grid.FrontierA;
    std::vector<NetNode*>& next = m_Grid.FrontierB;
    frontier.clear();
    next.clear();
    frontier.push_back(start);
    start->SearchLevel = NetNode::kSearchStart;

    // Every step counts the same, whatever its length.
    for (int level = 1; !frontier.empty() && !m_Grid.PathFound; ++level)
    {
        for (size_t i = 0; i < frontier.size() && !m_Grid.PathFound; ++i)
        {
            for (const NetLink& link : frontier[i]->Links)
            {
                NetNode* neighbour = link.Neighbour;
                if (neighbour->SearchLevel != NetNode::kUnvisited)
                    continue;
                neighbour->SearchLevel = level;
                next.push_back(neighbour);
                if (neighbour == target)
                {
                    m_Grid.PathFound = true;
                    break;
                }
            }
        }
        frontier.swap(next);
        next.clear();
    }
    frontier.clear();
    next.clear();
    if (!m_Grid.PathFound)
        return false;

    // Back from the target through the levels, preferring the shortest link.
    std::vector<NetNode*> route;
    NetNode* current = target;
    while (current != start)
    {
        route.push_back(current);
        NetNode* predecessor = nullptr;
        float predecessorDistance = 0.0f;
        for (const NetLink& link : current->Links)
        {
            if (link.Neighbour == start)
            {
                predecessor = start;
                break;
            }
            if (link.Neighbour->SearchLevel == current->SearchLevel - 1 &&
                (!predecessor || link.Distance < predecessorDistance))
            {
                predecessor = link.Neighbour;
                predecessorDistance = link.Distance;
            }
        }
        if (!predecessor)
            return false; // the links changed under the levels: no route to give
        current = predecessor;
    }
    route.push_back(start);
    std::reverse(route.begin(), route.end());
    if (thin && route.size() >= 3)
        Thin(route);
    out.insert(out.end(), route.begin(), route.end());
    return true;
}

void CUnitSurface::Thin(std::vector<NetNode*>& route) const
{
    // A node goes when the one after it is still close to the last kept node.
    const float reach = 1.5f * (m_Grid.CellWidth + m_Grid.CellHeight);
    std::vector<NetNode*> kept = {route[0]};
    NetNode* candidate = route[1];
    for (size_t i = 2; i < route.size(); ++i)
    {
        if (kept.back()->Position.distance(route[i]->Position) >= reach)
            kept.push_back(candidate);
        candidate = route[i];
    }
    kept.push_back(candidate);
    route.swap(kept);
}

bool CUnitSurface::FindPath(const Ogre::Vector3& start, NetNode* target, std::vector<NetNode*>& out, bool thin)
{
    NetNode* startNode = GetStartNode(start, target);
    if (!startNode)
        return false;
    if (startNode == target)
    {
        out.push_back(target);
        return true;
    }
    return SearchPath(startNode, target, out, thin);
}
