// The reader of the atlas's constellation boundaries: rings of corners in
// hours and degrees become degrees, without the ring's closing repeat.
#include "ErrorText.h"

#include <BoundaryFile.h>

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

TEST(BoundaryFileTest, ReadsRingsInDegrees)
{
    std::istringstream text(":Alpha\n"
                            "  -1.0000000   53.5 1\n"
                            "   2.0000000   53.5 0\n"
                            "   2.0000000   40.0 1\n"
                            "  -1.0000000   53.5 1\n"
                            "\n"
                            ":Beta Minor\n"
                            "  23.0 -10.0 0\n"
                            "  24.0 -10.0 0\n"
                            "  24.0 -20.0 0\n");
    const std::vector<BoundaryFile::Boundary> rings = BoundaryFile::Read(text);
    ASSERT_EQ(2u, rings.size());
    EXPECT_EQ("Alpha", rings[0].first);
    EXPECT_EQ((BoundaryFile::Ring{{345.0f, 53.5f}, {30.0f, 53.5f}, {30.0f, 40.0f}}), rings[0].second)
        << "hours to degrees in [0, 360), the closing corner left out";
    EXPECT_EQ("Beta Minor", rings[1].first);
    EXPECT_EQ((BoundaryFile::Ring{{345.0f, -10.0f}, {0.0f, -10.0f}, {0.0f, -20.0f}}), rings[1].second)
        << "an open ring stays as it is";
}

TEST(BoundaryFileTest, BadLinesAreRefusedWithTheirNumber)
{
    const struct
    {
        const char* text;
        const char* reason;
    } cases[] = {{"  1.0 2.0 1\n", "line 1: a corner before any constellation's name"},
                 {":A\n  1.0 2.0\n", "line 2: not"},
                 {":A\n  1.0 2.0 1 4\n", "line 2: not"},
                 {":A\n  1.0 95.0 1\n", "line 2: not"},
                 {":A\n  nan 5.0 1\n", "line 2: not"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::istringstream text(c.text);
        const std::string error = ErrorText([&text] { BoundaryFile::Read(text); });
        EXPECT_EQ(0u, error.find(c.reason)) << error;
    }
}
