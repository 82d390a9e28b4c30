#include "CheckedImageCodec.h"

#include "ImageFileCheck.h"

#include <EngineException.h>

#include <OgreDataStream.h>
#include <OgreImage.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace
{
// The stb_image codecs hand their results over in streams of a malloc block
// that the stream, or the image it goes to, would free with the engine's
// allocator: the bytes move to a block of that allocator, the block goes back
// to malloc.
Ogre::uchar* TakeCodecBlock(Ogre::MemoryDataStream& stream)
{
    stream.setFreeOnClose(false);
    const std::unique_ptr<Ogre::uchar, void (*)(void*)> block(stream.getPtr(), std::free);
    Ogre::uchar* copy = OGRE_ALLOC_T(Ogre::uchar, stream.size(), Ogre::MEMCATEGORY_GENERAL);
    std::memcpy(copy, block.get(), stream.size());
    return copy;
}
}

CheckedImageCodec::CheckedImageCodec(Ogre::Codec* decoder)
    : m_Decoder(decoder)
    , m_Type(decoder->getType())
{
}

void CheckedImageCodec::decode(const Ogre::DataStreamPtr& input, const Ogre::Any& output) const
{
    Ogre::Image* image = Ogre::any_cast<Ogre::Image*>(output);
    const std::string name = input->getName().empty() ? "(" + m_Type + " data)" : input->getName();
    // The whole file once: checked here, decoded from memory.
    Ogre::MemoryDataStream bytes(input);
    CheckImageFile(bytes.getPtr(), bytes.size(), name);
    const Ogre::DataStreamPtr file(new Ogre::MemoryDataStream(bytes.getPtr(), bytes.size(), false, true));
    // The stb_image codecs decode only through the older interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const Ogre::Codec::DecodeResult result = m_Decoder->decode(file);
#pragma GCC diagnostic pop
    auto& decoded = static_cast<Ogre::MemoryDataStream&>(*result.first);
    const auto& info = static_cast<const Ogre::ImageCodec::ImageData&>(*result.second);
    image->loadDynamicImage(TakeCodecBlock(decoded), info.width, info.height, info.depth, info.format, true, 1,
                            info.num_mipmaps);
}

Ogre::DataStreamPtr CheckedImageCodec::encode(const Ogre::Any& input) const
{
    const Ogre::DataStreamPtr encoded = m_Decoder->encode(input);
    auto* stream = dynamic_cast<Ogre::MemoryDataStream*>(encoded.get());
    if (!stream)
        return encoded;
    const size_t size = stream->size();
    return Ogre::DataStreamPtr(new Ogre::MemoryDataStream(TakeCodecBlock(*stream), size, true));
}

void CheckedImageCodec::encodeToFile(const Ogre::Any& input, const Ogre::String& outFileName) const
{
    const std::string bytes = encode(input)->getAsString();
    std::ofstream file(outFileName, std::ios::binary);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        ENGINE_EXCEPT(ENGINE_ERR_CANNOT_WRITE_TO_FILE, "Cannot write the image file " + outFileName,
                      "CheckedImageCodec::encodeToFile");
}

Ogre::String CheckedImageCodec::getType() const
{
    return m_Type;
}

Ogre::String CheckedImageCodec::magicNumberToFileExt(const char* magicNumberPtr, size_t maxbytes) const
{
    return m_Decoder->magicNumberToFileExt(magicNumberPtr, maxbytes);
}
