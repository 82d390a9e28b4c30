#include "StarrySkyPacks.h"

#include <SkyData.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>

namespace StarrySkyPacks
{
bool Write(const std::string& folder)
{
    std::vector<CatalogueStar> stars = SkyData::BrightStars();
    // The filler has no catalogue number: no label, no pick object of its own.
    for (CatalogueStar& faint : StarCatalogueWriter::SpreadStars(kFaintStars, 4.2f, 6.8f))
    {
        faint.number = 0;
        stars.push_back(faint);
    }
    return StarCatalogueWriter::Write(folder + "/stars.bin", stars) &&
           ConstellationFileWriter::Write(folder + "/constellations.bin", SkyData::Constellations(stars)) &&
           StarTextureWriter::Write(folder + "/Textures/Star01.dds") &&
           StarTextureWriter::Write(folder + "/Textures/Star02.dds", 64);
}
}
