#include "CheckedImageCodecs.h"

#include "CheckedImageCodec.h"

#include <OgreCodec.h>
#include <OgreRoot.h>

#include <algorithm>

namespace
{
// The file types the stb_image plug-in registers a codec for.
const char* const kStbTypes[] = {"bmp", "gif", "hdr", "jpeg", "jpg", "pgm", "pic", "png", "ppm", "psd", "tga"};
}

CheckedImageCodecs::CheckedImageCodecs() = default;

CheckedImageCodecs::~CheckedImageCodecs()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    if (root && std::count(root->getInstalledPlugins().begin(), root->getInstalledPlugins().end(), this) > 0)
        root->uninstallPlugin(this);
    uninstall();
}

const Ogre::String& CheckedImageCodecs::getName() const
{
    static const Ogre::String name = "Checked image codecs";
    return name;
}

void CheckedImageCodecs::install()
{
    for (const char* type : kStbTypes)
    {
        if (!Ogre::Codec::isCodecRegistered(type))
            continue;
        Ogre::Codec* decoder = Ogre::Codec::getCodec(type);
        if (dynamic_cast<CheckedImageCodec*>(decoder))
            continue;
        m_Codecs.push_back(std::make_unique<CheckedImageCodec>(decoder));
        Ogre::Codec::unregisterCodec(decoder);
        Ogre::Codec::registerCodec(m_Codecs.back().get());
    }
}

void CheckedImageCodecs::uninstall()
{
    // The plug-in may have gone first: its codecs left the table with it.
    for (const std::unique_ptr<CheckedImageCodec>& codec : m_Codecs)
    {
        const Ogre::String type = codec->getType();
        if (Ogre::Codec::isCodecRegistered(type) && Ogre::Codec::getCodec(type) == codec.get())
        {
            Ogre::Codec::unregisterCodec(codec.get());
            Ogre::Codec::registerCodec(codec->GetDecoder());
        }
    }
    m_Codecs.clear();
}
