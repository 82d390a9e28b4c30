#pragma once

#include <OgrePlugin.h>

#include <memory>
#include <vector>

class CheckedImageCodec;

// Puts a CheckedImageCodec in the engine's codec table in place of each
// stb_image codec registered there. Installed into the root once the stb_image
// plug-in is loaded; uninstalled (by the root as it goes, or by destruction)
// it gives the table back whatever of the wrapped codecs is still there.
// Owns the wrappers. Thread of the root's start and end.
class CheckedImageCodecs : public Ogre::Plugin
{
public:
    CheckedImageCodecs();
    ~CheckedImageCodecs() override;

    CheckedImageCodecs(const CheckedImageCodecs&) = delete;
    CheckedImageCodecs& operator=(const CheckedImageCodecs&) = delete;

    const Ogre::String& getName() const override;
    void install() override;
    void initialise() override {}
    void shutdown() override {}
    void uninstall() override;

private:
    std::vector<std::unique_ptr<CheckedImageCodec>> m_Codecs;
};
