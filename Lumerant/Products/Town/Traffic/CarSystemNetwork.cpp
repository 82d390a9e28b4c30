// The road network of the towns: which segment may follow which, where
// routes begin and end, which segments share a place and who yields to whom.
#include "Town/Traffic/CarSystem.h"

#include "Town/Traffic/CarPath.h"

#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreSceneNode.h>

#include <algorithm>

namespace Town3D
{
namespace
{
struct SegmentRow
{
    int number;
    std::vector<int> successors;
    bool isEntry;
    bool isExit;
    bool hidden;
};

// In this order; the successors' order is the order routes are enumerated in.
const std::vector<SegmentRow>& SegmentTable()
{
    static const std::vector<SegmentRow> table = {
        {1, {10, 43}, true, false, true},   {2, {3}, false, false, false},     {3, {4, 28}, false, false, false},
        {4, {23}, false, false, false},     {5, {39}, false, false, false},    {6, {27, 29}, true, false, true},
        {7, {8, 35}, true, false, false},   {8, {3}, false, false, false},     {9, {5, 2}, false, false, false},
        {10, {37}, false, false, false},    {11, {12, 20}, false, false, false}, {12, {17}, false, false, false},
        {13, {19, 21}, true, false, true},  {14, {}, false, true, true},       {15, {18, 16}, true, false, true},
        {16, {22}, false, false, false},    {17, {}, false, true, true},       {18, {17}, false, false, false},
        {19, {14}, false, false, false},    {20, {14}, false, false, false},   {21, {22}, false, false, false},
        {22, {24, 25}, false, false, false}, {23, {}, false, true, true},      {24, {23}, false, false, false},
        {25, {26}, false, false, false},    {26, {30, 31}, false, false, false}, {27, {11}, false, false, false},
        {28, {11}, false, false, false},    {29, {26}, false, false, false},   {30, {33, 32}, false, false, false},
        {31, {}, false, true, false},       {32, {34}, false, false, false},   {33, {39}, false, false, false},
        {34, {36, 38}, false, false, false}, {35, {34}, false, false, false},  {36, {41}, false, false, false},
        {37, {}, false, true, false},       {38, {37}, false, false, false},   {39, {}, false, true, false},
        {40, {42, 44}, true, false, false}, {41, {}, false, true, true},       {42, {41}, false, false, false},
        {43, {9}, false, false, false},     {44, {9}, false, false, false},
    };
    return table;
}

std::string SegmentName(int number)
{
    return FormatString("Car_path_%02i", number);
}

// A car on the first segment gives way to a car on the second.
const std::pair<int, int> kYieldRules[] = {
    {10, 36}, {42, 36}, {44, 36}, {44, 43}, {8, 2},   {33, 2},  {35, 2},  {35, 32}, {28, 29}, {28, 27},
    {29, 24}, {29, 25}, {24, 28}, {24, 4},  {20, 19}, {20, 21}, {21, 16}, {21, 18}, {18, 12}, {18, 20},
};
}

void CarSystem::BuildNetwork(Ogre::SceneManager* sceneManager)
{
    for (const SegmentRow& row : SegmentTable())
    {
        const std::string name = SegmentName(row.number);
        std::vector<Ogre::SceneNode*> nodes =
            FindSceneNodes(FormatString("Instance[0-9]+#%s", name.c_str()), nullptr, sceneManager);
        if (nodes.empty())
            continue;
        std::sort(nodes.begin(), nodes.end(),
                  [](const Ogre::SceneNode* a, const Ogre::SceneNode* b) { return a->getName() < b->getName(); });
        CarPathSegment& segment = m_segments[name];
        segment.name = name;
        segment.pointNodes = std::move(nodes);
        segment.isEntry = row.isEntry;
        segment.isExit = row.isExit;
        segment.hidden = row.hidden;
        for (int successor : row.successors)
            segment.successorNames.push_back(SegmentName(successor));
    }
    for (auto& [name, segment] : m_segments)
    {
        if (!segment.isEntry)
            continue;
        for (const std::vector<std::string>& route : CollectRoutes(name))
        {
            std::vector<CarPathSegment*> segments;
            for (const std::string& segmentName : route)
                segments.push_back(&m_segments.at(segmentName));
            auto path = std::make_shared<CarPath>();
            path->Init(segments);
            m_paths.push_back(std::move(path));
        }
    }
}

std::vector<std::vector<std::string>> CarSystem::CollectRoutes(const std::string& segmentName) const
{
    std::vector<std::vector<std::string>> routes;
    const auto found = m_segments.find(segmentName);
    if (found == m_segments.end())
        return routes;
    const CarPathSegment& segment = found->second;
    if (segment.isExit)
        routes.push_back({segmentName});
    for (const std::string& successor : segment.successorNames)
    {
        for (std::vector<std::string>& route : CollectRoutes(successor))
        {
            route.insert(route.begin(), segmentName);
            routes.push_back(std::move(route));
        }
    }
    return routes;
}

CarPathSegment* CarSystem::FindSegment(const std::string& name)
{
    const auto found = m_segments.find(name);
    return found == m_segments.end() ? nullptr : &found->second;
}

void CarSystem::LinkSegments(const std::string& first, const std::string& second)
{
    CarPathSegment* a = FindSegment(first);
    CarPathSegment* b = FindSegment(second);
    if (!a || !b)
        return;
    a->linked.push_back(b);
    b->linked.push_back(a);
}

void CarSystem::AddYieldRule(const std::string& yielding, const std::string& priority)
{
    CarPathSegment* a = FindSegment(yielding);
    CarPathSegment* b = FindSegment(priority);
    if (a && b)
        a->yieldTo.push_back(b);
}

void CarSystem::InitYieldRules()
{
    for (const auto& [yielding, priority] : kYieldRules)
        AddYieldRule(SegmentName(yielding), SegmentName(priority));
}
}
