#pragma once

#include <string>

// Writes one line to the engine log at normal level; nothing while no log manager exists.
void LogEngineMessage(const std::string& message);
