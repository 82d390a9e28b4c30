#pragma once

#include <memory>

class BaseApplication;
class CSceneLoader;
class WideScreenFix;

// The set-up that the clock scenes built on BaseApplication alone share
// around their one scene file: the scene loader's base materials stop
// writing depth (the files' layers are drawn in the order the scene gives
// them), the file's camera "Camera01" or a default pose, the wide-screen
// correction (tuning prefix "Camera") and the span camera, the nodes named
// for the camera ("bb_...", "bb2_...": they keep facing it) or for the
// editor ("Boundbox...": hidden), white ambient light, and a fade-in from
// black over the first second (the scene's constructor sets
// transitionBrightness to 0). Owned by the scene: createScene runs the set-up
// on the host's load thread, frameUpdate the per-frame steps on its render
// thread.
class ClockSceneSetUp
{
public:
    explicit ClockSceneSetUp(BaseApplication& app);
    ~ClockSceneSetUp();
    ClockSceneSetUp(const ClockSceneSetUp&) = delete;
    ClockSceneSetUp& operator=(const ClockSceneSetUp&) = delete;

    // Before the scene file: "Diffuse", "DiffuseAlpha", "Diffuse-Alpha" and
    // "Diffuse-Alpha-Lightmap", whose clones the file's materials become,
    // stop writing depth in their first pass. An engine exception when one
    // of them is missing.
    static void StopBaseMaterialsWritingDepth();

    // After the scene file: the camera, its initial state (the wide-screen
    // correction starts from it), the correction, the span camera, the named
    // nodes of the loader and the ambient light.
    void FrameScene(const CSceneLoader& loader);

    // frameUpdate, every window: the camera moves back along +Z on displays
    // wider than the scene's design width.
    void ApplyWideScreenFix();
    // frameUpdate, first window of a frame: the scene comes out of black by
    // the frame's time (seconds), fully after one second.
    void FadeIn(float frameTime);

private:
    void TakeCamera();

    BaseApplication& m_App;
    std::unique_ptr<WideScreenFix> m_WideScreenFix;
};
