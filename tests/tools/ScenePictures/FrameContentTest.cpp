// The blank-frame check that keeps a black or single-colour frame from
// becoming a scene's picture.
#include "FrameContent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// A frame of 8 x 4 pixels of one colour and alpha, with one pixel of another colour when given.
std::vector<uint8_t> Frame(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, int spotChannel = -1,
                           uint8_t spot = 0)
{
    std::vector<uint8_t> pixels;
    for (int pixel = 0; pixel < 32; ++pixel)
        pixels.insert(pixels.end(), {red, green, blue, alpha});
    if (spotChannel >= 0)
        pixels[13 * 4 + spotChannel] = spot;
    return pixels;
}
}

TEST(FrameContentTest, AFlatFrameShowsNoPictureAndOneWithSomethingInItDoes)
{
    const struct
    {
        const char* frame;
        std::vector<uint8_t> pixels;
        bool shows;
    } cases[] = {
        {"no pixels", {}, false},
        {"less than a pixel", {255, 0, 0}, false},
        {"black", Frame(0, 0, 0, 255), false},
        {"black, the alpha differing", Frame(0, 0, 0, 0, 3, 255), false},
        {"one grey", Frame(90, 90, 90, 255), false},
        {"one colour", Frame(20, 120, 200, 255), false},
        {"black with a faint pixel", Frame(0, 0, 0, 255, 1, FrameContent::kLeastSpread), false},
        {"black with a lit pixel", Frame(0, 0, 0, 255, 2, FrameContent::kLeastSpread + 1), true},
        {"white with a dark pixel", Frame(255, 255, 255, 255, 0, 0), true},
        {"one colour with a pixel of another", Frame(20, 120, 200, 255, 1, 160), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shows, FrameContent::ShowsAPicture(c.pixels)) << c.frame;
}
