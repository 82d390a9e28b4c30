#include "ClockSounds.h"

#include <SoundFiles.h>

#include <stdexcept>

namespace ClockSounds
{
bool WriteTone(const std::string& path, double frequency, double seconds, double silence)
{
    SoundFiles::Tone tone;
    tone.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    tone.frequency = frequency;
    tone.toneSeconds = seconds;
    tone.silenceSeconds = silence;
    try
    {
        SoundFiles::Write(path, tone);
        return true;
    }
    catch (const std::runtime_error&)
    {
        return false;
    }
}
}
