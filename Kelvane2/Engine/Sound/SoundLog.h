#pragma once

#include <string>

// Writes a line of the sound module to the engine log (normal level), when an
// engine log exists.
void LogSoundMessage(const std::string& message);
