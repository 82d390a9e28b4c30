#include "GLRenderRoot.h"

#include <TestPaths.h>

#include <TextureFont.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace
{
struct WriterRun
{
    int exitCode;
    std::string errors;
};

// Runs the font writer of the build with its error output captured.
WriterRun RunFontWriter(const std::string& arguments)
{
    const std::string command = "'" + TestPaths::BinDir() + "/FontWriter' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return WriterRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
}

TEST(FontWriterTest, BadArgumentsAreRefusedWithoutTouchingTheOutput)
{
    const std::string folder = TestPaths::MakeTempDir("font-writer");
    const std::string output = folder + "/Kept.fnt";
    std::ofstream(output) << "earlier font";
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

    const struct
    {
        std::string arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"", 2, "usage: FontWriter"},
        {"'" + font + "' 0 '" + output + "'", 2, "pixel size must be between"},
        {"'" + font + "' 4096 '" + output + "'", 2, "pixel size must be between"},
        {"'" + folder + "/Missing.ttf' 32 '" + output + "'", 1, "cannot open the font"},
        {"'" + output + "' 32 '" + output + "'", 1, "cannot open the font"},
    };
    for (const auto& c : cases)
    {
        const WriterRun run = RunFontWriter(c.arguments);
        EXPECT_EQ(c.exitCode, run.exitCode) << c.arguments;
        EXPECT_NE(std::string::npos, run.errors.find(c.message)) << run.errors;
        EXPECT_EQ("earlier font", TestPaths::ReadTextFile(output)) << c.arguments;
    }
}

TEST(FontWriterTest, AnOutputThatCannotBeWrittenIsReported)
{
    const WriterRun run = RunFontWriter("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf 16 '" +
                                  TestPaths::MakeTempDir("font-writer") + "/no/such/folder/Font.fnt'");
    EXPECT_EQ(1, run.exitCode);
    EXPECT_NE(std::string::npos, run.errors.find("cannot write")) << run.errors;
}

namespace
{
const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int32_t Int32At(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return static_cast<int32_t>(value);
}

// A glyph's box in the font's texture, from its record.
struct GlyphBox
{
    int x, y, width, height;
};

GlyphBox BoxOf(const std::string& font, uint16_t code)
{
    const int32_t count = Int32At(font, 24);
    for (int32_t i = 0; i < count; ++i)
    {
        const size_t record = 32 + 32 * static_cast<size_t>(i);
        if ((static_cast<uint8_t>(font[record]) | static_cast<uint8_t>(font[record + 1]) << 8) == code)
            return {Int32At(font, record + 12), Int32At(font, record + 16), Int32At(font, record + 20),
                    Int32At(font, record + 24)};
    }
    return {};
}
}

// A Cyrillic font for the globe's Russian captions, with the outline drawn
// behind them: every letter of a Russian name, and a rim around each glyph.
TEST(FontWriterTest, ARussianFontHoldsCyrillicNamesAndItsOutlineRimsTheGlyphs)
{
    const std::string folder = TestPaths::MakeTempDir("font-writer");
    const WriterRun run = RunFontWriter("'" + kDejaVuSans + "' 32 '" + folder + "/Captions.fnt' --codes ru --outline '" +
                                        folder + "/Captions_outline.tga'");
    ASSERT_EQ(0, run.exitCode) << run.errors;
    const std::string font = TestPaths::ReadTextFile(folder + "/Captions.fnt");
    const std::string outline = TestPaths::ReadTextFile(folder + "/Captions_outline.tga");

    GLRenderRoot root(GLRenderRoot::Shown(64, 64));
    TextureFont loaded;
    ASSERT_TRUE(loaded.Load(font.data(), font.size()));
    for (const char16_t code : std::u16string(u"Москва, 2026"))
        EXPECT_TRUE(loaded.GetGlyph(code).valid) << std::hex << static_cast<int>(code);
    EXPECT_TRUE(loaded.GetMissingCodes().empty());
    EXPECT_FALSE(loaded.GetGlyph(0xE9).valid) << "no Latin-1 beyond ASCII";

    // The outline is an image of the atlas's size: 18-byte header, 4 bytes a texel.
    const int width = Int32At(font, 12);
    const int height = Int32At(font, 16);
    ASSERT_EQ(18u + 4u * width * height, outline.size());
    EXPECT_EQ(width, static_cast<uint8_t>(outline[12]) | static_cast<uint8_t>(outline[13]) << 8);
    EXPECT_EQ(height, static_cast<uint8_t>(outline[14]) | static_cast<uint8_t>(outline[15]) << 8);
    const auto outlineAlpha = [&](int x, int y) { return static_cast<uint8_t>(outline[18 + 4 * (y * width + x) + 3]); };
    const GlyphBox o = BoxOf(font, 0x041E);
    ASSERT_GT(o.width, 0);
    EXPECT_GT(outlineAlpha(o.x - 1, o.y + o.height / 2), 0) << "left of the О";
    EXPECT_GT(outlineAlpha(o.x + o.width, o.y + o.height / 2), 0) << "right of the О";
    EXPECT_EQ(0, outlineAlpha(o.x + o.width / 2, o.y + o.height / 2)) << "its hole stays open";
}

TEST(FontWriterTest, AChoiceOfMoreThan256CharactersIsRefused)
{
    const std::string folder = TestPaths::MakeTempDir("font-writer");
    const struct
    {
        const char* codes;
        int exitCode;
        const char* message;
    } cases[] = {
        {"U+0100-U+01FF", 0, ""},
        {"U+0020-U+0120", 2, "more than 256"},
        {"ru,U+00A0-U+00FF", 2, "more than a font holds"},
        {"klingon", 2, "not a character code"},
        {"U+0050-U+0040", 2, "runs backwards"},
    };
    for (const auto& c : cases)
    {
        const std::string output = folder + "/Chosen.fnt";
        std::filesystem::remove(output);
        const WriterRun run = RunFontWriter("'" + kDejaVuSans + "' 16 '" + output + "' --codes " + c.codes);
        EXPECT_EQ(c.exitCode, run.exitCode) << c.codes << ": " << run.errors;
        EXPECT_NE(std::string::npos, run.errors.find(c.message)) << run.errors;
        EXPECT_EQ(c.exitCode == 0, std::filesystem::exists(output)) << c.codes;
    }
}
