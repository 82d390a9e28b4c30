#include "LightPlacementWriter.h"

#include <cstring>

namespace LightPlacementWriter
{
void AppendSize(std::vector<uint8_t>& out, uint32_t size, int bytes)
{
    if (bytes == 0)
        bytes = size < 0x80 ? 1 : size < 0x4000 ? 2 : 4;
    if (bytes == 1)
    {
        out.push_back(static_cast<uint8_t>(size));
    }
    else if (bytes == 2)
    {
        out.push_back(static_cast<uint8_t>(0x80 | (size >> 8)));
        out.push_back(static_cast<uint8_t>(size));
    }
    else
    {
        out.push_back(static_cast<uint8_t>(0xC0 | (size >> 24)));
        out.push_back(static_cast<uint8_t>(size >> 16));
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(static_cast<uint8_t>(size >> 8));
    }
}

namespace
{
void AppendText(std::vector<uint8_t>& out, const std::string& text)
{
    AppendSize(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void AppendPoints(std::vector<uint8_t>& out, const std::vector<Point>& points)
{
    AppendSize(out, static_cast<uint32_t>(points.size()));
    for (const Point& point : points)
    {
        uint8_t bytes[sizeof(Point)];
        std::memcpy(bytes, point.data(), sizeof(bytes));
        out.insert(out.end(), bytes, bytes + sizeof(bytes));
    }
}
}

std::vector<uint8_t> Write(const std::vector<Record>& records)
{
    std::vector<uint8_t> out;
    AppendSize(out, static_cast<uint32_t>(records.size()));
    for (const Record& record : records)
    {
        AppendText(out, record.name);
        AppendText(out, record.texture);
        AppendPoints(out, record.positions);
        AppendPoints(out, record.directions);
    }
    return out;
}
}
