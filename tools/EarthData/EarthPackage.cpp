#include "EarthPackage.h"

#include <stdexcept>

namespace EarthData
{
const char* const EarthPackage::kPackageName = "marble-qt-data";

EarthPackage::EarthPackage()
    : m_Root("/usr/share/marble/data")
{
}

EarthPackage::EarthPackage(std::filesystem::path root)
    : m_Root(std::move(root))
{
}

std::filesystem::path EarthPackage::File(const std::string& relative) const
{
    std::filesystem::path path = m_Root / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw std::runtime_error(path.string() + " is missing: install the package \"" + kPackageName +
                                 "\" (scripts/install-deps.sh)");
    return path;
}

std::filesystem::path EarthPackage::Vectors(const std::string& layer) const
{
    return File("naturalearth/" + layer + ".pn2");
}
}
