#include "DdsWriter.h"

#include <fstream>

namespace
{
constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
constexpr uint32_t kRgb = 0x40, kAlphaPixels = 0x1;
constexpr uint32_t kTexture = 0x1000, kComplex = 0x8;
constexpr uint32_t kCubeMapAllFaces = 0x200 | 0xFC00;

void Put(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

std::vector<uint8_t> Header(uint32_t width, uint32_t height, bool cube)
{
    std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
    Put(out, 124);
    Put(out, kCaps | kHeight | kWidth | kPitch | kPixelFormat);
    Put(out, height);
    Put(out, width);
    Put(out, width * 4);
    Put(out, 0); // depth
    Put(out, 0); // mip maps
    for (int i = 0; i < 11; ++i)
        Put(out, 0);
    // Pixel format: 32-bit with alpha, red in the third byte.
    Put(out, 32);
    Put(out, kRgb | kAlphaPixels);
    Put(out, 0);
    Put(out, 32);
    Put(out, 0x00ff0000);
    Put(out, 0x0000ff00);
    Put(out, 0x000000ff);
    Put(out, 0xff000000);
    Put(out, cube ? kTexture | kComplex : kTexture);
    Put(out, cube ? kCubeMapAllFaces : 0);
    for (int i = 0; i < 3; ++i)
        Put(out, 0);
    return out;
}

void AppendBgra(std::vector<uint8_t>& out, const std::vector<uint8_t>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        out.insert(out.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
}

bool Save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
}

bool DdsWriter::Write2D(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba)
{
    if (rgba.size() != size_t(width) * height * 4)
        return false;
    std::vector<uint8_t> bytes = Header(width, height, false);
    AppendBgra(bytes, rgba);
    return Save(path, bytes);
}

bool DdsWriter::WriteCube(const std::string& path, uint32_t side, const std::vector<std::vector<uint8_t>>& faces)
{
    if (faces.size() != 6)
        return false;
    std::vector<uint8_t> bytes = Header(side, side, true);
    for (const std::vector<uint8_t>& face : faces)
    {
        if (face.size() != size_t(side) * side * 4)
            return false;
        AppendBgra(bytes, face);
    }
    return Save(path, bytes);
}
