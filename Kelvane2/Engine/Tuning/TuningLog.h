#pragma once

#include <string>

// Writes a line to the engine log at normal level while a log manager exists.
void TuningLog(const std::string& message);
