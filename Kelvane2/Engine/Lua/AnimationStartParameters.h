#pragma once

#include <cstdint>
#include <string>

// One start of a named animation as units keep it for their animation sets.
// StartTime is written back: the controller's local time when the start succeeded.
struct AnimationStartParameters
{
    std::string AnimationName;
    // Passes through the range; -1 plays endlessly.
    int32_t Loops = -1;
    // Seconds over which a node blends into the animation; 0 starts plainly.
    float BlendTime = 0.0f;
    // Seconds into the range at which playing begins.
    float Offset = 0.0f;
    bool Children = true;
    bool Rewind = false;
    float StartTime = 0.0f;
};
