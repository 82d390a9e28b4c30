#include "WeatherPacks.h"

#include <ImageFiles.h>

#include <algorithm>
#include <cmath>

namespace
{
struct WeatherPacksColour
{
    float r, g, b;
};

// One cell of the atlas: its texel rectangle.
struct Cell
{
    int x0, y0, x1, y1;

    float CentreX() const { return 0.5f * static_cast<float>(x0 + x1); }
    float CentreY() const { return 0.5f * static_cast<float>(y0 + y1); }
};

// Texel columns of the codes' cells: the widths the layer draws them with.
Cell CellOf(int code, bool day)
{
    static const int kColumns[8][2] = {{193, 256}, {0, 64}, {64, 123}, {123, 190}, {190, 256},
                                       {0, 64},    {64, 123}, {123, 202}};
    int x1 = kColumns[code][1];
    if (code == 7 && !day)
        x1 = 193;
    int row = 0;
    if (code >= 1 && code <= 4)
        row = day ? 1 : 0;
    else
        row = (day && code != 0) ? 3 : 2;
    return Cell{kColumns[code][0], row * 64, x1, row * 64 + 64};
}

void WeatherPacksDisc(RgbaImage& image, const Cell& cell, float cx, float cy, float radius,
                      const WeatherPacksColour& colour)
{
    for (int y = cell.y0; y < cell.y1; ++y)
        for (int x = cell.x0; x < cell.x1; ++x)
            if (std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) <= radius)
                PutPixel(image, x, y, colour.r, colour.g, colour.b);
}

// A cut-out disc: clears what the disc covers (the moon's shadow).
void Clear(RgbaImage& image, const Cell& cell, float cx, float cy, float radius)
{
    for (int y = cell.y0; y < cell.y1; ++y)
        for (int x = cell.x0; x < cell.x1; ++x)
            if (std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) <= radius)
                PutPixel(image, x, y, 0, 0, 0, 0);
}

void Sun(RgbaImage& image, const Cell& cell, float cx, float cy, float radius)
{
    WeatherPacksDisc(image, cell, cx, cy, radius, {1.0f, 0.85f, 0.1f});
}

void Moon(RgbaImage& image, const Cell& cell, float cx, float cy, float radius)
{
    WeatherPacksDisc(image, cell, cx, cy, radius, {0.85f, 0.88f, 1.0f});
    Clear(image, cell, cx + radius * 0.5f, cy - radius * 0.3f, radius * 0.8f);
}

// A cloud of three puffs across the cell's lower middle.
void Cloud(RgbaImage& image, const Cell& cell, const WeatherPacksColour& colour)
{
    const float cx = cell.CentreX();
    const float cy = cell.CentreY() + 4.0f;
    const float width = static_cast<float>(cell.x1 - cell.x0);
    WeatherPacksDisc(image, cell, cx - width * 0.2f, cy + 2.0f, 10.0f, colour);
    WeatherPacksDisc(image, cell, cx, cy - 6.0f, 13.0f, colour);
    WeatherPacksDisc(image, cell, cx + width * 0.2f, cy + 2.0f, 10.0f, colour);
}

// Falling marks under a cloud: drops, flakes or a bolt.
void Drops(RgbaImage& image, const Cell& cell, int count, const WeatherPacksColour& colour)
{
    const float step = static_cast<float>(cell.x1 - cell.x0) / static_cast<float>(count + 1);
    for (int i = 1; i <= count; ++i)
    {
        const int x = cell.x0 + static_cast<int>(step * static_cast<float>(i));
        for (int y = cell.y0 + 48; y < cell.y0 + 60; ++y)
            for (int dx = 0; dx < 3; ++dx)
                PutPixel(image, x + dx - (y - cell.y0 - 48) / 4, y, colour.r, colour.g, colour.b);
    }
}

void Flakes(RgbaImage& image, const Cell& cell)
{
    for (int i = 0; i < 3; ++i)
        WeatherPacksDisc(image, cell, static_cast<float>(cell.x0) + 14.0f + 18.0f * static_cast<float>(i),
             static_cast<float>(cell.y0) + 54.0f, 4.0f, {0.95f, 0.97f, 1.0f});
}

void Bolt(RgbaImage& image, const Cell& cell)
{
    const int cx = static_cast<int>(cell.CentreX());
    for (int y = cell.y0 + 40; y < cell.y1 - 2; ++y)
    {
        const int shift = (y - cell.y0 - 40) < 10 ? -(y - cell.y0 - 40) / 2 : (y - cell.y0 - 50);
        for (int dx = 0; dx < 5; ++dx)
            PutPixel(image, cx + shift + dx, y, 1.0f, 0.95f, 0.2f);
    }
}

// Day and night pictures differ by the sky body and by the cloud's shade.
void DrawCell(RgbaImage& image, int code, bool day)
{
    const Cell cell = CellOf(code, day);
    const WeatherPacksColour lightCloud =
        day ? WeatherPacksColour{0.92f, 0.92f, 0.95f} : WeatherPacksColour{0.62f, 0.64f, 0.72f};
    const WeatherPacksColour darkCloud =
        day ? WeatherPacksColour{0.55f, 0.58f, 0.65f} : WeatherPacksColour{0.35f, 0.37f, 0.45f};
    const auto body = [&](float cx, float cy, float radius) {
        if (day)
            Sun(image, cell, cx, cy, radius);
        else
            Moon(image, cell, cx, cy, radius);
    };
    switch (code)
    {
    case 0: // No reading: a question-like ring.
        WeatherPacksDisc(image, cell, cell.CentreX(), cell.CentreY(), 20.0f, {0.6f, 0.6f, 0.6f});
        Clear(image, cell, cell.CentreX(), cell.CentreY(), 12.0f);
        break;
    case 1: // Clear.
        body(cell.CentreX(), cell.CentreY(), 22.0f);
        break;
    case 2: // Heavy rain.
        Cloud(image, cell, darkCloud);
        Drops(image, cell, 4, {0.2f, 0.45f, 1.0f});
        break;
    case 3: // Overcast.
        Cloud(image, cell, darkCloud);
        break;
    case 4: // Light rain.
        Cloud(image, cell, lightCloud);
        Drops(image, cell, 2, {0.35f, 0.7f, 1.0f});
        break;
    case 5: // Snow.
        Cloud(image, cell, lightCloud);
        Flakes(image, cell);
        break;
    case 6: // Thunder.
        Cloud(image, cell, darkCloud);
        Bolt(image, cell);
        break;
    case 7: // Partly cloudy: the sky body behind a cloud.
        body(static_cast<float>(cell.x0) + 26.0f, static_cast<float>(cell.y0) + 22.0f, 17.0f);
        Cloud(image, cell, lightCloud);
        break;
    default:
        break;
    }
}
}

namespace WeatherPacks
{
bool WriteIconAtlas(const std::string& path)
{
    RgbaImage image = BlankImage(256, 256, 0);
    for (int code = 0; code <= 7; ++code)
        for (bool day : {true, false})
            DrawCell(image, code, day);
    return WritePng(path, image);
}

bool Write(const std::string& folder)
{
    return WriteIconAtlas(folder + "/Textures/Weather256.png");
}
}
