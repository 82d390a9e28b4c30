#pragma once

#include <ConstellationFileWriter.h>
#include <StarCatalogueWriter.h>

#include <cstdint>
#include <string>
#include <vector>

// The real sky for the kit writers that turn it into "stars.bin" and
// "constellations.bin", read from the sky atlas's data (the Debian package
// kstars-data, read where it is installed, at build time).
namespace SkyData
{
// Where kstars-data installs its files.
constexpr const char* kAtlasFolder = "/usr/share/kstars";
// The faintest magnitude of the catalogue (stars of the figures are kept
// however faint).
constexpr float kFaintestMagnitude = 6.5f;

struct Sky
{
    // Brightest first, at their places for the epoch and equinox J2000,
    // numbered with their HD numbers (0 for a star without one; one star per
    // HD number, the brightest of a multiple star).
    std::vector<CatalogueStar> stars;
    // The 88 constellations (the serpent in two halves) with their
    // boundaries; figure set A the atlas's western figures, set B its second
    // western set (the serpent's halves repeat set A there), both as indices
    // into stars. A figure star the star files lack is left out of its strip.
    std::vector<FigureConstellation> constellations;
};

// The sky of the atlas files in folder ("namedstars.dat", "unnamedstars.dat",
// "clines.dat", "cbounds.dat"). Throws std::runtime_error naming the file
// and the package kstars-data when one is missing, or the file and what is
// wrong with it.
Sky ReadSky(const std::string& folder = kAtlasFolder);
// The vertex colour (red in the low byte, top byte 0) of a star of colour
// index bv: blue-white for hot stars, through white and yellow to orange-red.
uint32_t ColourOfIndex(float bv);
}
