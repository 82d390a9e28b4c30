#pragma once

#include <functional>

namespace Finnavar3D
{
// Splits a frame of dt seconds into the unit simulation's steps. A frame of
// 0.01 s or less is one step that is also the frame's last. A longer one
// counts at most 0.099999994 s (the float below 0.1) and is cut into steps
// of 0.01 s, the last taking what is left when less than 0.02 s remains, so
// that it lies between 0.01 and 0.02 s; the frame's time is used up. step
// gets each step's seconds, the frame's total (0 before the last step) and
// whether it is the last, which alone may pass the camera and animate.
void SplitFrameIntoSteps(float dt, const std::function<void(float step, float total, bool last)>& step);
}
