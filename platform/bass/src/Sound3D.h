#pragma once

#include "bass.h"

namespace bass
{
// The 3D settings of a channel, or the defaults a sample gives its channels.
struct Sound3D
{
    int mode = BASS_3DMODE_NORMAL;
    float minDistance = 1.0f;
    float maxDistance = 1.0e9f;
    int insideAngle = 360;
    int outsideAngle = 360;
    float outsideVolume = 1.0f;
    BASS_3DVECTOR position = {0.0f, 0.0f, 0.0f};
    BASS_3DVECTOR orientation = {0.0f, 0.0f, 0.0f};
    BASS_3DVECTOR velocity = {0.0f, 0.0f, 0.0f};

    // Takes the attributes of a BASS_ChannelSet3DAttributes call; negative
    // values (and distances of 0) leave the current ones. False when a value
    // is out of range; nothing changes then.
    bool SetAttributes(int newMode, float min, float max, int iangle, int oangle, float outvol);
};
}
