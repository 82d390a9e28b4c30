#pragma once

#include <LocalClock.h>

namespace Orbelline3D
{
// Moves the field of view linearly from the one shown when a sky camera took
// over to its own over one second of its clock.
class CFovBlend
{
public:
    CFovBlend();

    void Start(float from);
    // Ends the blend: the target shows at once.
    void Finish() { m_Done = true; }
    bool IsDone() const { return m_Done; }
    // The field of view to show for target now.
    float Blend(float target);

private:
    LocalClock m_Clock;
    float m_From = 0.0f;
    bool m_Done = true;
};
}
