#pragma once

#include <string>

// The clock kits' sounds: Vorbis tones of a pitch (Hz) sounding for some
// seconds, each followed by silence. False when the file cannot be written.
namespace ClockSounds
{
bool WriteTone(const std::string& path, double frequency, double seconds, double silence);
}
