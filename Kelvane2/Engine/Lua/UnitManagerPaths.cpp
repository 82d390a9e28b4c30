#include "UnitManager.h"

#include "CPath.h"
#include "CUnitSurface.h"
#include "UnitGeometry.h"

#include <EngineLog.h>
#include <TruncateToInt.h>
#include <util.h>

#include <algorithm>

CPath* UnitManager::FindCustomPath(const std::string& name) const
{
    const auto found = m_CustomPaths.find(name);
    return found == m_CustomPaths.end() ? nullptr : found->second.get();
}

int UnitManager::AddCustomPathPoint(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    Ogre::Vector3 point;
    for (int parameter = 3; parameter >= 1; --parameter)
    {
        if (!PopLuaFloat(L, point[parameter - 1]))
        {
            LogEngineMessage(FormatString(
                "Error at function UnitManager::AddCustomPathPoint bad parameter %d expected number.", parameter));
            return 0;
        }
    }
    m_PendingPathPoints.push_back(point);
    CheckLuaStack(L, "UnitManager::AddCustomPathPoint", entrySize - 3);
    return 0;
}

int UnitManager::BuildCustomPath(lua_State* L)
{
    BuildNamedPath(L, "BuildCustomPath", false);
    return 0;
}

int UnitManager::RebuildCustomPath(lua_State* L)
{
    BuildNamedPath(L, "RebuildCustomPath", true);
    return 0;
}

void UnitManager::BuildNamedPath(lua_State* L, const char* method, bool reuse)
{
    const int entrySize = lua_gettop(L);
    std::string type;
    std::string name;
    if (!PopLuaString(L, type) || !PopLuaString(L, name))
    {
        LogEngineMessage(FormatString("Error at function UnitManager::%s bad parameter %d, string expected.", method,
                                      lua_gettop(L) == entrySize ? 2 : 1));
        return;
    }
    const std::string failed = FormatString("Error at function UnitManager::%s failed to build new path, ", method);
    if (name.empty())
    {
        LogEngineMessage(failed + "path name is empty string.");
        m_PendingPathPoints.clear();
        return;
    }
    if (!reuse && FindCustomPath(name))
    {
        LogEngineMessage(failed + FormatString("path with name %s already exist.", name.c_str()));
        m_PendingPathPoints.clear();
        return;
    }
    if (m_PendingPathPoints.empty())
    {
        LogEngineMessage(failed + "no added path points.");
        return;
    }
    if (type == "Points")
        BuildCustomPathPoints(name, reuse);
    else if (type == "Polyline")
        BuildCustomPathPolyline(name, reuse);
    else if (type == "PointsSurface")
        BuildCustomPathPointsSurface(name, reuse);
    else if (type == "FilletRect")
        BuildCustomPathFilletRect(name, reuse);
    else
        LogEngineMessage(failed + "bad path type.");
    CheckLuaStack(L, FormatString("UnitManager::%s", method).c_str(), entrySize - 2);
}

std::unique_ptr<CPath> UnitManager::TakePath(const std::string& name, bool reuse)
{
    std::unique_ptr<CPath> path;
    const auto found = m_CustomPaths.find(name);
    if (reuse && found != m_CustomPaths.end())
    {
        // Rebuilt in place: units that copied the path keep their copies.
        path = std::move(found->second);
        m_CustomPaths.erase(found);
    }
    else
    {
        path = std::make_unique<CPath>();
    }
    path->SetSurface(m_Surface);
    return path;
}

void UnitManager::StorePath(const std::string& name, std::unique_ptr<CPath> path, bool built, const char* failure)
{
    if (built)
        m_CustomPaths[name] = std::move(path);
    else
        LogEngineMessage(failure);
    m_PendingPathPoints.clear();
}

void UnitManager::BuildCustomPathPoints(const std::string& name, bool reuse)
{
    std::unique_ptr<CPath> path = TakePath(name, reuse);
    const bool built = path->BuildCustomPath(m_PendingPathPoints);
    StorePath(name, std::move(path), built,
              "Error at function UnitManager::BuildCustomPathPoints failed to build new path.");
}

void UnitManager::BuildCustomPathPolyline(const std::string& name, bool reuse)
{
    std::unique_ptr<CPath> path = TakePath(name, reuse);
    const bool built = path->BuildCustomPathPolyline(m_PendingPathPoints);
    StorePath(name, std::move(path), built,
              "Error at function UnitManager::BuildCustomPathPolyline failed to build new path.");
}

void UnitManager::BuildCustomPathPointsSurface(const std::string& name, bool reuse)
{
    if (m_PendingPathPoints.size() < 2)
    {
        LogEngineMessage("Error at function UnitManager::BuildCustomPathPointsSurface not enough points.");
        return;
    }
    std::unique_ptr<CPath> path = TakePath(name, reuse);
    std::vector<Ogre::Vector3> collected;
    for (size_t i = 1; i < m_PendingPathPoints.size(); ++i)
    {
        const Ogre::Vector3& point = m_PendingPathPoints[i];
        NetNode* goal = m_Surface ? m_Surface->GetNodeNear(point.x, point.y) : nullptr;
        if (!goal)
        {
            LogEngineMessage("Warning at function UnitManager::BuildCustomPathPointsSurface destination node not found");
            continue;
        }
        NetNode* start = m_Surface->GetStartNode(m_PendingPathPoints[i - 1], goal);
        std::vector<NetNode*> piece;
        if (start == goal)
            piece.push_back(goal);
        if (!start || (start != goal && !m_Surface->SearchPath(start, goal, piece, true)))
        {
            LogEngineMessage(
                "Error at function UnitManager::BuildCustomPathPointsSurface failed to build one of paths.");
            m_PendingPathPoints.clear();
            return;
        }
        for (const NetNode* node : piece)
            collected.push_back(node->Position);
    }
    if (m_PendingPathPoints.back() == m_PendingPathPoints.front() && !collected.empty() &&
        collected.back() != collected.front())
        collected.push_back(collected.front());
    const bool built = path->BuildCustomPath(collected);
    StorePath(name, std::move(path), built,
              "Error at function UnitManager::BuildCustomPathPointsSurface failed to build new path.");
}

void UnitManager::BuildCustomPathFilletRect(const std::string& name, bool reuse)
{
    if (m_PendingPathPoints.size() < 3)
    {
        LogEngineMessage("Error at function UnitManager::BuildCustomPathFilletRect, failed to build path, number of "
                         "points for fillet rect path must be 3.");
        return;
    }
    const Ogre::Vector3 a = m_PendingPathPoints[0];
    const Ogre::Vector3 b = m_PendingPathPoints[1];
    const float r = m_PendingPathPoints[2].x;
    const int n = std::max(5, TruncateToInt(m_PendingPathPoints[2].y));
    std::vector<Ogre::Vector3>& points = m_PendingPathPoints;
    points.clear();

    const Ogre::Vector3 span = b - a;
    const float length = span.length();
    const Ogre::Vector3 d = length > 0.0f ? span / length : span;
    const Ogre::Vector3 middle = (a + b) * 0.5f;
    const int h = n / 2;
    const Ogre::Vector3 left(-d.y * r, d.x * r, 0.0f);
    const float halfStep = length / static_cast<float>(2 * h);
    for (int i = 0; i <= h; ++i)
        points.push_back(middle + left + d * halfStep * static_cast<float>(i));

    // Clockwise from the left side to the right side around each end.
    const float ground = std::sqrt(d.x * d.x + d.y * d.y);
    const float arcStep = kPi / static_cast<float>(n + 2);
    const auto angleOf = [ground](float x, float y) {
        const float a = ground > 0.0f ? std::asin(std::clamp(y / ground, -1.0f, 1.0f)) : 0.0f;
        return x >= 0.0f ? a : kPi - a;
    };
    const float aroundB = angleOf(-d.y, d.x);
    for (int j = 1; j <= n + 1; ++j)
    {
        const float angle = aroundB - static_cast<float>(j) * arcStep;
        points.emplace_back(b.x + r * std::cos(angle), b.y + r * std::sin(angle), b.z);
    }
    const Ogre::Vector3 rightStart = middle + d * (length * 0.5f) + Ogre::Vector3(d.y * r, -d.x * r, 0.0f);
    for (int i = 0; i <= n; ++i)
        points.push_back(rightStart - d * (length / static_cast<float>(n)) * static_cast<float>(i));
    const float aroundA = angleOf(d.y, -d.x);
    for (int j = 1; j <= n + 2; ++j)
    {
        const float angle = aroundA - static_cast<float>(j) * arcStep;
        points.emplace_back(a.x + r * std::cos(angle), a.y + r * std::sin(angle), a.z);
    }
    for (int i = 1; i <= h - 1; ++i)
        points.push_back(a + left + d * halfStep * static_cast<float>(i));
    points.push_back(points.front());
    BuildCustomPathPoints(name, reuse);
}

int UnitManager::SetPathLoop(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    bool loop = false;
    std::string name;
    if (!PopLuaBoolean(L, loop))
    {
        LogEngineMessage("Error at function UnitManager::SetPathLoop bad parameter 2, boolean expected.");
        return 0;
    }
    if (!PopLuaString(L, name))
    {
        LogEngineMessage("Error at function UnitManager::SetPathLoop bad parameter 1, string expected.");
        return 0;
    }
    if (CPath* path = FindCustomPath(name))
        path->SetLoop(loop);
    CheckLuaStack(L, "UnitManager::SetPathLoop", entrySize - 2);
    return 0;
}

int UnitManager::GetCustomPathLength(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopLuaString(L, name))
    {
        LogEngineMessage("Error at function UnitManager::GetCustomPathLength bad parameter 1, string expected.");
        return 0;
    }
    CheckLuaStack(L, "UnitManager::GetCustomPathLength", entrySize - 1);
    CPath* path = FindCustomPath(name);
    if (!path)
        LogEngineMessage(FormatString("Error at function UnitManager::GetCustomPathLength no path with name %s",
                                      name.c_str()));
    lua_pushnumber(L, path ? path->GetLength() : 0.0f);
    return 1;
}

int UnitManager::ReversePathPoints(lua_State*)
{
    std::reverse(m_PendingPathPoints.begin(), m_PendingPathPoints.end());
    return 0;
}
