#pragma once

#include <LocalClock.h>

namespace Lotavane3D
{
// The scene's start from black: fully black when started, fully visible after
// half the black time has passed.
class CStartFade
{
public:
    // Starts black; a black time of 0 or less shows the scene at once.
    void Start(float blackTime);
    // The visibility level now, 0 (black) to 1.
    float Level();

private:
    LocalClock m_Clock;
    float m_Half = 0.0f;
};
}
