#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Chronelle kit: a watch lying face up under clear water on a stone bed,
// written into one folder laid out as hosted content:
//   thechronelle01.sss,        the watch in gold or silver in the XY plane
//   thechronelle01_silver.sss  (Z up, 12 o'clock at +Y) around the origin:
//                              the bed, case, dial, hands with their shadows,
//                              date and weekday windows ("Cifra_01".."31",
//                              "Day_01".."07"), glass and its highlight, the
//                              pendant with the photo beside it, the water's
//                              corners "Dummy01"/"Dummy02" at the surface,
//                              the leaves' path and three leaves with their
//                              shadows under carrier nodes, two sprigs at the
//                              rim, the camera "Camera01" above and the
//                              underwater camera "Camera01_rt" that sees the
//                              water's whole rectangle;
//   values.txt                 the water, the leaves and the sprigs;
//   waterclock256x72.dat       the water's saved state, ripples in the middle;
//   Textures/, Sounds/         the pictures, and Vorbis sounds for the birds,
//                              the tick, the water and eight drops.
namespace ChronelleKit
{
// A saved water state of a grid: the heights of both buffers (row by row,
// columns x rows each), the selector byte, and the grid's positions between
// its corners (x, y of the first and the last vertex) at a height.
struct WaterState
{
    int columns = 0;
    int rows = 0;
    std::vector<float> heightsA;
    std::vector<float> heightsB;
    uint8_t selector = 0;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float height = 0.0f;
};
// The state file's bytes: its header, then a record for every vertex but
// the last column's and row's, column by column.
std::vector<uint8_t> WaterStateBytes(const WaterState& state);

// A scene file of the kit, with empty nodes of these names at the origin besides.
bool WriteScene(const std::string& path, bool silver, const std::vector<std::string>& extraNodes = {});
// The whole kit into the folder; false when a file cannot be written.
bool Write(const std::string& folder);
}
