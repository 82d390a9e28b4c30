#pragma once

#include <OgrePixelFormat.h>
#include <OgrePrerequisites.h>
#include <OgreSingleton.h>

#include <map>
#include <string>

struct WindowRecord;

// Lets the display windows draw the scene through an offscreen texture: the
// window's camera renders into the texture and the window shows the result on
// a full-screen quad.
class OffscreenRenderer : public Ogre::Singleton<OffscreenRenderer>
{
public:
    // The resource group of the offscreen textures.
    static const char* const kResourceGroup;

    OffscreenRenderer();
    ~OffscreenRenderer();

    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The format of textures made for windows registered from now on.
    void SetPixelFormat(Ogre::PixelFormat format) { m_PixelFormat = format; }

    // Registers a window that has a viewport with a camera; its camera renders
    // into a texture of the window's size from then on.
    void AddTarget(WindowRecord* record);
    // Unregisters a window and gives its viewport back its ordinary settings.
    void RemoveTarget(WindowRecord* record);
    // Renders a registered window's texture; false for a window that has none.
    bool Render(WindowRecord* record);
    // The picture to show in the window: the processed texture, else the raw
    // offscreen one; an empty pointer for a window that is not registered.
    const Ogre::TexturePtr& GetResultTexture(WindowRecord* record) const;

    bool IsTarget(WindowRecord* record) const { return m_Targets.count(record) != 0; }
    // The offscreen viewport being rendered; none outside Render.
    Ogre::Viewport* GetCurrentViewport() const { return m_CurrentViewport; }

private:
    struct Target
    {
        Ogre::TexturePtr offscreenTexture;
        Ogre::TexturePtr resultTexture;
    };

    Ogre::TexturePtr CreateTexture(WindowRecord* record) const;

    Ogre::PixelFormat m_PixelFormat = Ogre::PF_R8G8B8;
    std::map<WindowRecord*, Target> m_Targets;
    Ogre::Viewport* m_CurrentViewport = nullptr;
};
