#include "ReferencePicture.h"

#include "TestPaths.h"

#include <OgreDataStream.h>
#include <OgreImage.h>

#include <cstdlib>
#include <fstream>

std::vector<uint8_t> LoadReferencePicture(const std::string& sourcePath, unsigned int width, unsigned int height)
{
    auto* file = new std::ifstream(TestPaths::SourceDir() + sourcePath, std::ios::binary);
    if (!*file)
    {
        delete file;
        return {};
    }
    Ogre::Image reference;
    reference.load(Ogre::DataStreamPtr(new Ogre::FileStreamDataStream(file)), "png");
    if (reference.getWidth() != width || reference.getHeight() != height)
        return {};
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    Ogre::PixelUtil::bulkPixelConversion(reference.getPixelBox(),
                                         Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, rgba.data()));
    return rgba;
}

int CountDifferingPixels(const std::vector<uint8_t>& rgba, const std::vector<uint8_t>& reference, int tolerance)
{
    int count = 0;
    for (size_t i = 0; i + 3 < rgba.size() && i + 3 < reference.size(); i += 4)
    {
        for (size_t c = 0; c < 3; ++c)
        {
            if (std::abs(int(rgba[i + c]) - int(reference[i + c])) > tolerance)
            {
                ++count;
                break;
            }
        }
    }
    return count;
}
