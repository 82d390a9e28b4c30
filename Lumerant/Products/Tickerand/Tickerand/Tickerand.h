#pragma once

#include "Tickerand/Clock/ClockChimes.h"
#include "Tickerand/Clock/ClockHands.h"
#include "Tickerand/Clock/ClockWheels.h"
#include "Tickerand/Clock/GlowingDigits.h"
#include "Tickerand/Clock/PendulumSwing.h"

#include <BaseApplication.h>
#include <Common/ClockScenes/ClockSceneSetUp.h>

#include <string>

// The Tickerand scene: an open pendulum clock from one scene file,
// "clock.sss" in gold (colour scheme 0) or "clock_silver.sss" in silver
// (any other scheme); TickerandLite plays "clocklite.sss". Its hands show
// the local wall-clock time, the second hand jumping once a second; its
// wheels turn as their tuning parameters say, the pendulum swings and ticks,
// and the hours chime. It fades in from black. Built on the host's load
// thread (createScene), advanced on its render thread under the frame mutex
// (frameUpdate); the host's sound channels set the ticking and the chimes
// from the GUI or the render thread. A new colour scheme takes a new scene.
class Tickerand : public BaseApplication
{
public:
    explicit Tickerand(int colorScheme);
    ~Tickerand() override;

    // The clock keeps going while the speed control stands at 0.
    bool canPauseWhenStopped() override { return false; }
    // Wide displays keep the 16:9 field of view.
    bool usesSpanModeCamera() override { return true; }
    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    // The base's audio output and the sounds "Stroke" ("bell.ogg"), "Music"
    // ("music.ogg") and "Pendulum" ("pendulum.ogg"); a missing file leaves
    // its sound out. They take the volumes the host's channels have set so
    // far. False when the audio output cannot start.
    bool initSoundManager() override;
    // Pauses the three sounds, then the audio output. Resuming restarts the
    // output only: the tick comes back with the pendulum.
    void pauseSound() override;

    // The host's Chimes channel: on or off, and the volume of melody and strokes.
    void SetChimesEnabled(bool enabled);
    void SetChimesVolume(float volume);
    // The host's Ticking channel: the tick's volume; silence stops the tick.
    void SetTickingVolume(float volume);

    int GetColorScheme() const { return m_colorScheme; }
    const std::string& GetSceneFile() const { return m_sceneFile; }
    const Tickerand3D::ClockHands& GetHands() const { return m_Hands; }
    const Tickerand3D::ClockWheels& GetWheels() const { return m_Wheels; }
    const Tickerand3D::ClockChimes& GetChimes() const { return m_Chimes; }
    const Tickerand3D::PendulumSwing& GetPendulum() const { return m_Pendulum; }

protected:
    // The reduced variant plays its own file with the same code.
    std::string m_sceneFile;

private:
    // The dial's digits are drawn with the scene's own form of the scene
    // files' "Diffuse-Alpha" template, put in its place before the file loads.
    static void UseOwnDigitMaterial();

    int m_colorScheme;
    ClockSceneSetUp m_SetUp;
    Tickerand3D::ClockHands m_Hands;
    Tickerand3D::ClockWheels m_Wheels;
    Tickerand3D::PendulumSwing m_Pendulum;
    Tickerand3D::GlowingDigits m_Digits;
    Tickerand3D::ClockChimes m_Chimes;
};
