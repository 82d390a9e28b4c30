#include "BoundaryFile.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace
{
void DropClosingCorner(BoundaryFile::Ring& ring)
{
    if (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
}
}

std::vector<BoundaryFile::Boundary> BoundaryFile::Read(std::istream& text)
{
    std::vector<Boundary> boundaries;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos || line[0] == '#')
            continue;
        if (line[0] == ':')
        {
            if (!boundaries.empty())
                DropClosingCorner(boundaries.back().second);
            boundaries.emplace_back(line.substr(1), Ring());
            continue;
        }
        std::istringstream fields(line);
        double hours = 0.0;
        double declination = 0.0;
        int flag = 0;
        std::string rest;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!(fields >> hours >> declination >> flag) || (fields >> rest) || !std::isfinite(hours) ||
            std::fabs(declination) > 90.0)
            throw std::runtime_error(where + "not \"<hours> <degrees> <flag>\"");
        if (boundaries.empty())
            throw std::runtime_error(where + "a corner before any constellation's name");
        const double degrees = std::fmod(std::fmod(hours * 15.0, 360.0) + 360.0, 360.0);
        boundaries.back().second.emplace_back(static_cast<float>(degrees), static_cast<float>(declination));
    }
    if (!boundaries.empty())
        DropClosingCorner(boundaries.back().second);
    return boundaries;
}
