// FontWriter <font file> <pixel size> <output .fnt>
// Renders the printable characters of ASCII and Latin-1 into an "fnt01" font
// with its texture built in. The font's size field holds its line height.
#include "FontFileWriter.h"
#include "FontRasterizer.h"
#include "GlyphAtlas.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace
{
const int kAtlasWidth = 512;
const int kMaxPixelSize = 128;

std::vector<uint16_t> PrintableLatin1()
{
    std::vector<uint16_t> codes;
    for (uint16_t code = 0x20; code <= 0x7E; ++code)
        codes.push_back(code);
    for (uint16_t code = 0xA0; code <= 0xFF; ++code)
        codes.push_back(code);
    return codes;
}
}

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: FontWriter <font file> <pixel size> <output .fnt>\n";
        return 2;
    }
    const int pixelSize = std::atoi(argv[2]);
    if (pixelSize < 4 || pixelSize > kMaxPixelSize)
    {
        std::cerr << "FontWriter: the pixel size must be between 4 and " << kMaxPixelSize << "\n";
        return 2;
    }
    try
    {
        const FontRasterizer rasterizer(argv[1], pixelSize);
        const std::vector<uint16_t> codes = PrintableLatin1();
        const std::vector<RenderedGlyph> glyphs = rasterizer.Render(codes);
        const GlyphAtlas atlas(glyphs, kAtlasWidth);
        const std::vector<uint8_t> font =
            FontFileWriter::Write(rasterizer.LineHeight(), glyphs, rasterizer.Kerning(codes), atlas);

        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
        if (!out)
        {
            std::cerr << "FontWriter: cannot write " << argv[3] << "\n";
            return 1;
        }
    }
    catch (const FontError& e)
    {
        std::cerr << "FontWriter: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
