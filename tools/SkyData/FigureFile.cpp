#include "FigureFile.h"

#include <sstream>
#include <stdexcept>

std::vector<FigureFile::Figure> FigureFile::Read(std::istream& text, const std::string& culture)
{
    std::vector<Figure> figures;
    bool inCulture = false;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("C ", 0) == 0)
        {
            inCulture = line.substr(2) == culture;
            continue;
        }
        if (!inCulture || line.empty())
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line[0] == '#')
        {
            const size_t name = line.find_first_not_of("# ");
            if (name != std::string::npos)
                figures.emplace_back(line.substr(name), Strips());
            continue;
        }
        std::istringstream fields(line);
        char kind = 0;
        long long hd = 0;
        std::string rest;
        if (!(fields >> kind >> hd) || (fields >> rest) || hd <= 0 || hd > 0xFFFFFFFFLL)
            throw std::runtime_error(where + "not \"M|D <HD number>\"");
        if (figures.empty())
            throw std::runtime_error(where + "a star before any figure's name");
        Strips& strips = figures.back().second;
        if (kind != 'M' && kind != 'D' && kind != 'd')
            throw std::runtime_error(where + "neither M nor D");
        if (kind == 'M')
            strips.emplace_back();
        else if (strips.empty())
            throw std::runtime_error(where + "a strip carried on before it began");
        strips.back().push_back(static_cast<uint32_t>(hd));
    }
    return figures;
}
