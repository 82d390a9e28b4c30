#pragma once

#include <OgreImageCodec.h>

// Stands in the engine's codec table for one of the stb_image codecs, which
// it wraps: every image is checked (CheckImageFile) before that codec decodes
// it. The codec's results, decoded pixels and encoded files, come in malloc
// blocks that the engine would free with its own allocator: they are handed
// on in blocks of that allocator instead, and the codec's go back to malloc.
// File recognition is the wrapped codec's. Any thread that loads images.
class CheckedImageCodec : public Ogre::ImageCodec
{
public:
    // decoder: a registered stb_image codec, which decodes, encodes and
    // recognises files while this one is registered in its place.
    explicit CheckedImageCodec(Ogre::Codec* decoder);

    CheckedImageCodec(const CheckedImageCodec&) = delete;
    CheckedImageCodec& operator=(const CheckedImageCodec&) = delete;

    Ogre::Codec* GetDecoder() const { return m_Decoder; }

    using ImageCodec::decode;
    using ImageCodec::encode;
    using ImageCodec::encodeToFile;

    // Raises the engine's invalid-parameters exception for an image CheckImageFile refuses.
    void decode(const Ogre::DataStreamPtr& input, const Ogre::Any& output) const override;
    Ogre::DataStreamPtr encode(const Ogre::Any& input) const override;
    void encodeToFile(const Ogre::Any& input, const Ogre::String& outFileName) const override;
    Ogre::String getType() const override;
    Ogre::String magicNumberToFileExt(const char* magicNumberPtr, size_t maxbytes) const override;

private:
    Ogre::Codec* m_Decoder;
    // Kept: the table may outlive the wrapped codec.
    Ogre::String m_Type;
};
