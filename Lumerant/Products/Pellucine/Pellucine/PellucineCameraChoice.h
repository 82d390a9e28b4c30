#pragma once

#include <ctime>

class TuningControl;

namespace Pellucine3D
{
class PellucineCameraControl;

// When and where the desk camera turns: in the last seconds of a minute
// ("Camera.SecondsBeforeZoom") to target 1 before the full hour, to target
// 2 before the quarter hours and after a random number of minutes
// ("Camera.SkipMinutesMin".."Max"); outside that window now and then to
// target 3, at most once per "Camera.MinSecondsShowInterval". Each value is
// read from the tuning tree on first use only. Render thread, once a frame.
class PellucineCameraChoice
{
public:
    PellucineCameraChoice(TuningControl& tuning, PellucineCameraControl& control);

    // Draws the first count of minutes to skip (the scene's set-up).
    void Init();
    // dt: the frame's seconds; localTime: the wall clock's local time now.
    void Update(float dt, const std::tm& localTime);

    // Minutes to let pass before the next zoom to target 2.
    int m_SkipCounter = 0;
    float m_ShowIntervalTimer = 0.0f;

private:
    // The skip counter's range, read once.
    int DrawSkipMinutes();

    TuningControl& m_Tuning;
    PellucineCameraControl& m_Control;
    bool m_ValuesRead = false;
    bool m_ShowIntervalRead = false;
    float m_MinSecondsShowInterval = 0.0f;
    float m_SecondsBeforeZoom = 0.0f;
    int m_SkipMinutesMin = 0;
    int m_SkipMinutesMax = 0;
};
}
