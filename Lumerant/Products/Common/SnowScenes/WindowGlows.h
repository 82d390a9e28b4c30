#pragma once

#include <OgreMaterial.h>
#include <OgrePrerequisites.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CGlowOgre;
class TuningControl;
struct WindowRecord;

namespace Ogre
{
class RenderTargetListener;
}

// One glow per display window for a scene drawn through the offscreen
// renderer: the objects the scene marks with its glow flag shine in every
// window, each window's glow drawn with that window's size and depth. The
// glow materials come forward (depth bias 30) while a glow texture is drawn.
// Any glow that cannot be made or given the window's depth switches the glows
// off for good. Set up on the load thread; the rest on the render thread.
class WindowGlows
{
public:
    // flag: the scene's glow visibility flag (0: nothing is marked).
    WindowGlows(Ogre::SceneManager* sceneManager, TuningControl* tuning, Ogre::RenderTargetListener* listener,
                uint32_t flag, bool enabled);
    ~WindowGlows();
    WindowGlows(const WindowGlows&) = delete;
    WindowGlows& operator=(const WindowGlows&) = delete;

    // Marks the entities of objectsFile with the flag and keeps their
    // materials; those of occludersFile hide the glow behind them (a missing
    // file or an empty name lists nothing).
    void MarkObjects(const std::string& objectsFile, const std::string& occludersFile);
    // A glow for the window (nothing while off or when the offscreen renderer
    // has no picture of the window).
    void CreateFor(WindowRecord* window, Ogre::Camera* camera);
    void Remove(WindowRecord* window);
    // Before a window is drawn: every glow cleared, its quads hidden until
    // ShowFor blurs it again (the glows of a switched-off scene are released
    // here instead), then only the current window's glow texture updates with
    // the frame. A cleared glow is black: blurring it would add nothing.
    void ClearAll();
    void Select(WindowRecord* current);
    // After the frame's render textures: the current window's glow shows its
    // quads, the others hide theirs.
    void ShowFor(WindowRecord* current);
    void SetCamera(Ogre::Camera* camera);
    // Around the render of a target: when it is the current window's glow,
    // its window's depth is attached and the glow materials come forward;
    // true then. Afterwards the materials go back.
    bool BeforeTarget(Ogre::RenderTarget* target, WindowRecord* current);
    void AfterTarget();

    bool IsEnabled() const { return m_Enabled; }
    uint32_t GetFlag() const { return m_Flag; }
    const std::map<WindowRecord*, std::shared_ptr<CGlowOgre>>& GetGlows() const { return m_Glows; }
    const std::vector<Ogre::MaterialPtr>& GetMaterials() const { return m_Materials; }

private:
    void SwitchOff();
    void SetMaterialsDepthBias(float bias) const;

    Ogre::SceneManager* m_SceneManager;
    TuningControl* m_Tuning;
    Ogre::RenderTargetListener* m_Listener;
    uint32_t m_Flag;
    bool m_Enabled;
    std::map<WindowRecord*, std::shared_ptr<CGlowOgre>> m_Glows;
    std::vector<Ogre::MaterialPtr> m_Materials;
    std::vector<Ogre::Entity*> m_Occluders;
};
