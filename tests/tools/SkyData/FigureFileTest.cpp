// The reader of the atlas's constellation figures: one culture's figures
// by name, strips begun by M and carried on by D, and bad lines refused.
#include "ErrorText.h"

#include <FigureFile.h>

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

TEST(FigureFileTest, ReadsTheStripsOfOneCulture)
{
    std::istringstream text("# a file comment\n"
                            "C Western\n"
                            "# Alpha\n"
                            "M 10\n"
                            "D 11\n"
                            "d 12\n"
                            "M 11\n"
                            "D 13\n"
                            "# \n"
                            "# Beta Minor\n"
                            "M 20\n"
                            "D 21\n"
                            "C Other\n"
                            "# Alpha\n"
                            "M 99\n"
                            "D 98\n");
    const std::vector<FigureFile::Figure> figures = FigureFile::Read(text, "Western");
    ASSERT_EQ(2u, figures.size());
    EXPECT_EQ("Alpha", figures[0].first);
    EXPECT_EQ((FigureFile::Strips{{10, 11, 12}, {11, 13}}), figures[0].second);
    EXPECT_EQ("Beta Minor", figures[1].first);
    EXPECT_EQ((FigureFile::Strips{{20, 21}}), figures[1].second);

    std::istringstream again(text.str());
    const std::vector<FigureFile::Figure> other = FigureFile::Read(again, "Other");
    ASSERT_EQ(1u, other.size());
    EXPECT_EQ((FigureFile::Strips{{99, 98}}), other[0].second);
}

TEST(FigureFileTest, BadLinesAreRefusedWithTheirNumber)
{
    const struct
    {
        const char* text;
        const char* reason;
    } cases[] = {{"C W\n# A\nD 10\n", "line 3: a strip carried on before it began"},
                 {"C W\n# A\nM 10\nX 11\n", "line 4: neither M nor D"},
                 {"C W\n# A\nM ten\n", "line 3: not"},
                 {"C W\n# A\nM 10 11\n", "line 3: not"},
                 {"C W\n# A\nM -4\n", "line 3: not"},
                 {"C W\nM 10\n", "line 2: a star before any figure's name"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::istringstream text(c.text);
        const std::string error = ErrorText([&text] { FigureFile::Read(text, "W"); });
        EXPECT_EQ(0u, error.find(c.reason)) << error;
    }
}
