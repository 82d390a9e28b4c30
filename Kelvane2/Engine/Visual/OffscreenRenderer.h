#pragma once

#include <CTuningControlListener.h>

#include <OgrePixelFormat.h>
#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>
#include <OgreSingleton.h>

#include <map>
#include <memory>
#include <string>

struct WindowRecord;

// Lets the display windows draw the scene through an offscreen texture: the
// window's camera renders into the texture, an effect (normally a chain with a
// bloom) turns it into a result texture, and the window shows the result on a
// full-screen quad. One per process; owns the effect, the offscreen textures
// (in the resource group "ORRG") and the camera "OSRCamera<n>" that the
// effects' passes use. Render thread, or the load thread inside the engine's gate.
class OffscreenRenderer : public Ogre::Singleton<OffscreenRenderer>, public CTuningControlListener
{
public:
    class Effect;
    class EffectChain;

    // The resource group of the offscreen textures.
    static const char* const kResourceGroup;

    OffscreenRenderer();
    ~OffscreenRenderer() override;

    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The format of textures made for windows registered from now on.
    void SetPixelFormat(Ogre::PixelFormat format) { m_PixelFormat = format; }

    // The scene that the effects work in; the first call makes the offscreen
    // camera there. Call it before SetEffect.
    void SetSceneManager(Ogre::SceneManager* sceneManager);
    // Takes the effect (replacing and deleting the previous one), hands it the
    // tuning when the renderer has it and prepares it for every registered window.
    void SetEffect(Effect* effect);
    // Binds the tuning and passes it, with the prefix, to the effect.
    void AddToTuning(TuningControl* control, const std::string& prefix);

    // Registers a window that has a viewport with a camera; its camera renders
    // into a texture of the window's size from then on.
    void AddTarget(WindowRecord* record);
    // Unregisters a window and gives its viewport back its ordinary settings.
    void RemoveTarget(WindowRecord* record);
    // Renders a registered window's texture and runs the effect over it; false
    // for a window that has no texture.
    bool Render(WindowRecord* record);
    // The picture to show in the window: the processed texture, else the raw
    // offscreen one; an empty pointer for a window that is not registered.
    const Ogre::TexturePtr& GetResultTexture(WindowRecord* record) const;

    bool IsTarget(WindowRecord* record) const { return m_Targets.count(record) != 0; }
    // The offscreen viewport being rendered; none outside Render.
    Ogre::Viewport* GetCurrentViewport() const { return m_CurrentViewport; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }
    Ogre::Camera* GetCamera() const { return m_Camera; }
    Effect* GetEffect() const { return m_Effect.get(); }
    const std::string& GetPrefix() const { return m_Prefix; }

private:
    struct Target
    {
        Ogre::TexturePtr offscreenTexture;
        Ogre::TexturePtr resultTexture;
    };

    Ogre::TexturePtr CreateTexture(WindowRecord* record) const;

    std::string m_Prefix;
    Ogre::PixelFormat m_PixelFormat = Ogre::PF_R8G8B8;
    std::map<WindowRecord*, Target> m_Targets;
    Ogre::Viewport* m_CurrentViewport = nullptr;
    std::unique_ptr<Effect> m_Effect;
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Camera* m_Camera = nullptr;
};
