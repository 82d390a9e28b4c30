#pragma once

#include <string>

// The globe's coordinate grid: its lines, the continents its height map is
// cast at, the height map itself and the tropics' dash texture.
namespace GridPacks
{
// The globe radius of the grid's lines and of the ocean.
constexpr float kOceanRadius = 18550.0f;
// The radius of the continents of "GridContinents.SSS".
constexpr float kLandRadius = 18700.0f;

// "grid.SSS": the meridians m_Prime and m_Lines_01 .. m_Lines_23 (open, pole
// to pole), the parallels p_Equator and p_Lines_s88 .. p_Lines_n88, the
// polar circles pc_Arctic and pc_Antarctic, the tropics t_Cancer and
// t_Capricorn, the date line IDL with its kinks, and the pick helpers
// "HG_" + each line's name. "GridContinents.SSS": the ocean Ocean01 and the
// Earth's land as the continents Continent_Africa, Continent_Europa,
// Continent_Asia, ... (GridLandCells). "GridHeightMap.bin": the heights the
// continents give, one sample a degree. "Textures/Dash.png". Throws
// std::runtime_error when the map package is missing.
bool Write(const std::string& folder);
}
