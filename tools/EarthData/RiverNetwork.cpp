#include "RiverNetwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <stdexcept>
#include <utility>

namespace EarthData
{
namespace
{
// Points of two lines this close (degrees) are one place of the network.
constexpr double kJoin = 0.02;
}

RiverNetwork::RiverNetwork(const std::vector<Pn2Feature>& features, const GeoPoint& southWest,
                           const GeoPoint& northEast)
{
    const auto inside = [&](const GeoPoint& point) {
        return point.longitude >= southWest.longitude && point.longitude <= northEast.longitude &&
               point.latitude >= southWest.latitude && point.latitude <= northEast.latitude;
    };
    for (const Pn2Feature& feature : features)
        for (const Pn2Shape& shape : feature.shapes)
        {
            bool previous = false;
            for (const GeoPoint& point : shape.points)
            {
                const bool kept = inside(point);
                if (kept)
                {
                    m_Points.push_back(point);
                    m_Links.emplace_back();
                    if (previous)
                        Link(m_Points.size() - 2, m_Points.size() - 1);
                }
                previous = kept;
            }
        }
    for (size_t a = 0; a < m_Points.size(); ++a)
        for (size_t b = a + 1; b < m_Points.size(); ++b)
            if (DegreesApart(m_Points[a], m_Points[b]) < kJoin)
                Link(a, b);
}

void RiverNetwork::Link(size_t a, size_t b)
{
    m_Links[a].push_back(b);
    m_Links[b].push_back(a);
}

size_t RiverNetwork::Nearest(const GeoPoint& place) const
{
    size_t best = 0;
    for (size_t i = 1; i < m_Points.size(); ++i)
        if (DegreesApart(m_Points[i], place) < DegreesApart(m_Points[best], place))
            best = i;
    return best;
}

std::vector<GeoPoint> RiverNetwork::Course(const GeoPoint& from, const GeoPoint& to, int count) const
{
    if (m_Points.empty())
        throw std::runtime_error("no river runs near the course's places");
    const size_t start = Nearest(from);
    const size_t goal = Nearest(to);
    // Dijkstra from the start.
    std::vector<double> distance(m_Points.size(), std::numeric_limits<double>::infinity());
    std::vector<size_t> before(m_Points.size(), m_Points.size());
    using Entry = std::pair<double, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance[start] = 0.0;
    open.push({0.0, start});
    while (!open.empty())
    {
        const auto [reached, point] = open.top();
        open.pop();
        if (reached > distance[point])
            continue;
        for (const size_t next : m_Links[point])
        {
            const double through = reached + DegreesApart(m_Points[point], m_Points[next]);
            if (through < distance[next])
            {
                distance[next] = through;
                before[next] = point;
                open.push({through, next});
            }
        }
    }
    if (!std::isfinite(distance[goal]))
        throw std::runtime_error("no river joins the course's places");
    std::vector<size_t> way{goal};
    while (way.back() != start)
        way.push_back(before[way.back()]);
    std::reverse(way.begin(), way.end());
    // The way's points nearest to evenly spaced distances along it.
    std::vector<GeoPoint> places;
    size_t at = 0;
    for (int i = 0; i < count; ++i)
    {
        const double wanted = count > 1 ? distance[goal] * i / (count - 1) : 0.0;
        while (at + 1 < way.size() && distance[way[at]] < wanted)
            ++at;
        places.push_back(m_Points[way[at]]);
    }
    return places;
}
}
