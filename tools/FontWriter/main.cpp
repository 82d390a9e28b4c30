// FontWriter <font file> <pixel size> <output .fnt> [--codes <choice>] [--outline <output .tga|.dds>]
// Renders the chosen characters (CodeRanges; the printable characters of
// ASCII and Latin-1 by default) into an "fnt01" font with its texture built
// in. The font's size field holds its line height. The outline is an image
// of the texture's size with each glyph's coverage grown by a few texels, for
// captions drawn with a dark rim, written as a TGA or, for a ".dds" name,
// as a DDS.
#include "CodeRanges.h"
#include "FontFileWriter.h"
#include "FontRasterizer.h"
#include "GlyphAtlas.h"

#include <DdsWriter.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace
{
const int kAtlasWidth = 512;
const int kMaxPixelSize = 128;
const int kOutlineRadius = 3;

struct Options
{
    std::string fontFile;
    int pixelSize = 0;
    std::string output;
    std::string codes = "latin1";
    std::string outline;
};

// False for a command line that names no font, size and output, or an unknown option.
bool ParseOptions(int argc, char** argv, Options& options)
{
    if (argc < 4 || argc % 2 != 0)
        return false;
    options.fontFile = argv[1];
    options.pixelSize = std::atoi(argv[2]);
    options.output = argv[3];
    for (int i = 4; i < argc; i += 2)
    {
        const std::string name = argv[i];
        if (name == "--codes")
            options.codes = argv[i + 1];
        else if (name == "--outline")
            options.outline = argv[i + 1];
        else
            return false;
    }
    return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::cerr << "FontWriter: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The outline as white texels carrying the grown coverage in alpha.
bool WriteOutline(const std::string& path, const GlyphAtlas& atlas)
{
    const std::vector<uint8_t> coverage = atlas.Outline(kOutlineRadius);
    if (!EndsWith(path, ".dds"))
        return WriteFile(path, FontFileWriter::WriteTga(atlas.Width(), atlas.Height(), coverage));
    std::vector<uint8_t> rgba;
    rgba.reserve(coverage.size() * 4);
    for (const uint8_t alpha : coverage)
        rgba.insert(rgba.end(), {255, 255, 255, alpha});
    const bool written = DdsWriter::Write2D(path, static_cast<uint32_t>(atlas.Width()),
                                            static_cast<uint32_t>(atlas.Height()), rgba);
    if (!written)
        std::cerr << "FontWriter: cannot write " << path << "\n";
    return written;
}
}

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::cerr << "usage: FontWriter <font file> <pixel size> <output .fnt> [--codes latin1|ru|U+XXXX-U+YYYY,...]"
                     " [--outline <output .tga|.dds>]\n";
        return 2;
    }
    if (options.pixelSize < 4 || options.pixelSize > kMaxPixelSize)
    {
        std::cerr << "FontWriter: the pixel size must be between 4 and " << kMaxPixelSize << "\n";
        return 2;
    }
    std::vector<uint16_t> codes;
    try
    {
        codes = CodeRanges::Parse(options.codes);
    }
    catch (const FontError& e)
    {
        std::cerr << "FontWriter: " << e.what() << "\n";
        return 2;
    }
    try
    {
        const FontRasterizer rasterizer(options.fontFile, options.pixelSize);
        const std::vector<RenderedGlyph> glyphs = rasterizer.Render(codes);
        // An outline needs room around each glyph to grow into.
        const GlyphAtlas atlas(glyphs, kAtlasWidth, options.outline.empty() ? 1 : kOutlineRadius + 1);
        const std::vector<uint8_t> font =
            FontFileWriter::Write(rasterizer.LineHeight(), glyphs, rasterizer.Kerning(codes), atlas);
        if (!WriteFile(options.output, font))
            return 1;
        if (!options.outline.empty() && !WriteOutline(options.outline, atlas))
            return 1;
    }
    catch (const FontError& e)
    {
        std::cerr << "FontWriter: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
