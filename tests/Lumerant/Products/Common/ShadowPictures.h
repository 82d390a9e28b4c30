#pragma once

#include "FrameworkScene.h"

#include <BatchesSentBy.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

// What the shadow tests look at: the window's picture on a coarse grid, and
// what a drawing sends to the render system.

// The brightness (red + green + blue) of the last frame's pixels that show
// a 16 x 16 grid of points on the pack's receiver floor (5000..5800,
// 9000..9800), rows from the lowest y.
inline std::vector<int> FloorBrightnessGrid(const SceneHarness& harness, Ogre::Camera* camera)
{
    std::vector<int> grid;
    for (int row = 0; row < 16; ++row)
    {
        for (int column = 0; column < 16; ++column)
        {
            const Ogre::Vector3 point(5000.0f + 50.0f * (float(column) + 0.5f), 9000.0f + 50.0f * (float(row) + 0.5f),
                                      0.0f);
            const auto pixel = ScreenPixel(harness, camera, point);
            const uint32_t rgb = harness.PixelAt(pixel.first, pixel.second);
            grid.push_back(int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF));
        }
    }
    return grid;
}

// A part of a floor picture: rows and columns of the grid from the first ones given.
struct FloorPatch
{
    int row, column, rows, columns, brightness;
};

// A floor grid of one brightness, the patches painted over it in order.
inline std::vector<int> FloorPicture(int brightness, std::initializer_list<FloorPatch> patches)
{
    std::vector<int> grid(16 * 16, brightness);
    for (const FloorPatch& patch : patches)
    {
        for (int row = patch.row; row < patch.row + patch.rows; ++row)
        {
            for (int column = patch.column; column < patch.column + patch.columns; ++column)
                grid[size_t(16 * row + column)] = patch.brightness;
        }
    }
    return grid;
}

// Every cell of the grid within the tolerance of the reference's.
inline void ExpectGridNear(const std::vector<int>& reference, const std::vector<int>& grid, int tolerance)
{
    ASSERT_EQ(reference.size(), grid.size());
    for (size_t i = 0; i < grid.size(); ++i)
        EXPECT_LE(std::abs(reference[i] - grid[i]), tolerance) << "column " << i % 16 << ", row " << i / 16;
}

