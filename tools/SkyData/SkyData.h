#pragma once

#include <ConstellationFileWriter.h>
#include <StarCatalogueWriter.h>

#include <cstdint>
#include <string>
#include <vector>

namespace SkyData
{
// The authored bright stars (stars.csv beside this reader): number, right
// ascension, declination, magnitude and the colour of their B-V index.
// Throws std::runtime_error naming the file and line when a line is not
// "number,ra,dec,v,bv[,name]".
std::vector<CatalogueStar> BrightStars();
// Reads a file of that form.
std::vector<CatalogueStar> ReadStars(const std::string& path);
// The authored constellations (constellations.txt beside this reader) with
// their figure stars as indices into stars (the catalogue as written).
// Throws std::runtime_error naming the line for a malformed line or a
// catalogue number stars does not hold.
std::vector<FigureConstellation> Constellations(const std::vector<CatalogueStar>& stars);
std::vector<FigureConstellation> ReadConstellations(const std::string& path, const std::vector<CatalogueStar>& stars);
// The vertex colour (red in the low byte, top byte 0) of a star of colour
// index bv: blue-white for hot stars, through white and yellow to orange-red.
uint32_t ColourOfIndex(float bv);
}
