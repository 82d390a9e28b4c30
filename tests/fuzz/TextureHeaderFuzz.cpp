// Texture files as the texture loader meets them: pre-compressed ones (DDS,
// KTX, PVR3, ASTC) have their sizes read, their largest levels dropped and
// their headers checked before decoding, ordinary images (PNG, JPEG, BMP, TGA)
// their headers checked; a file that claims more than it holds raises the
// engine's exception.
#include <CompressedTextureFile.h>
#include <ImageFileCheck.h>

#include <OgreDataStream.h>
#include <OgreException.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace
{
Ogre::DataStreamPtr Stream(const uint8_t* data, size_t size)
{
    // A copy: the readers may keep the stream's buffer no longer than the call.
    return Ogre::DataStreamPtr(new Ogre::MemoryDataStream(const_cast<uint8_t*>(data), size, false, true));
}

void Read(const std::function<void()>& reader)
{
    try
    {
        reader();
    }
    catch (const Ogre::Exception&)
    {
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t width = 0;
    uint32_t height = 0;
    Read([&] { readDDSDimensions(Stream(data, size), width, height); });
    Read([&] { readKTXDimensions(Stream(data, size), width, height); });
    Read([&] { readPVR3Dimensions(Stream(data, size), width, height); });
    for (const char* extension : {"DDS", "KTX", "ASTC"})
        Read([&] { CheckContainerFile(extension, Stream(data, size), "fuzz"); });
    Read([&] { CheckImageFile(data, size, "fuzz"); });
    for (uint32_t levels : {1u, 2u, 5u})
    {
        Read([&] { removeTopMipMapsFromDDS(Stream(data, size), levels); });
        Read([&] { removeTopMipMapsFromKTX(Stream(data, size), levels); });
        Read([&] { removeTopMipMapsFromPVR3(Stream(data, size), levels); });
    }
    return 0;
}
