#pragma once

#include "Common/LMBaseApplication.h"
#include "Common/SnowScenes/FirLamps.h"

#include <OgreRenderTargetListener.h>

#include <cstdint>
#include <memory>

class PlanarIceReflection;
class WindowGlows;

// The base of the snow scenes: their glows, one per display window, and
// the mirror of their ice follow the camera shown; before each window the
// glows are cleared and only that window's glow texture updates with the
// frame, to be blurred once drawn; while a glow texture is drawn the glowing
// materials and the lit fir lamps come forward. A scene makes the glows and
// the ice while it sets up; the hooks run on the render thread.
class SnowSceneApplication : public LMBaseApplication, public Ogre::RenderTargetListener
{
public:
    SnowSceneApplication();
    ~SnowSceneApplication() override;

    bool selectWindow(unsigned long nativeWindow) override;
    void postUpdateRenderTextures() override;
    void onWindowRemoved(WindowRecord* record) override;
    void onWindowAdded(WindowRecord* record) override;
    bool SetCurrentCamera(Ogre::Camera* camera) override;

    void preRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;

    uint32_t GetGlowFlag() const { return m_GlowFlag; }
    const FirLamps& GetFirLamps() const { return m_FirLamps; }
    const WindowGlows* GetGlows() const { return m_Glows.get(); }
    const PlanarIceReflection* GetIce() const { return m_Ice.get(); }

protected:
    // The camera the scene is shown with.
    Ogre::Camera* SceneCamera() const;
    // The chimney smoke, its opacity linked, when enabled; else none at all:
    // the smoke billboards are hidden.
    void InitSmoke(bool enabled);

    FirLamps m_FirLamps;
    uint32_t m_GlowFlag = 0;
    std::unique_ptr<WindowGlows> m_Glows;
    std::unique_ptr<PlanarIceReflection> m_Ice;
};
