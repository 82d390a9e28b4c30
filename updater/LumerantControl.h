#pragma once

#include "IPCServer.h"

#include <string>

class SettingsKey;

// Sends one command to the running main program; true when it was written.
// The main program counts as running exactly when NoOp can be sent.
bool SendCommand(IPCServer::Command command);

// Starts the main program ("ExePath") with one argument in "WorkingDir"
// (else its own folder) and leaves it running.
void LaunchLumerant(const SettingsKey& settings, const std::string& argument);
