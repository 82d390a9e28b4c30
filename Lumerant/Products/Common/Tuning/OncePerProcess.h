#pragma once

#include <string>

class CTuningControlListener;

// A tuning value read the first time a scene asks for it in the process and
// kept for the process's life: later asks, by this scene or later scenes of a
// playlist, get the first value whatever the tuning tree says then. Values
// are kept per scope (a family's name, so that families do not share them)
// and name. Thread-safe.
float ReadOncePerProcess(const std::string& scope, const CTuningControlListener& tuning, const std::string& name,
                         float defaultValue);

// Forgets every kept value, as a new process would start: for tests, which
// run many scenes in one process and must not depend on their order.
void ForgetValuesReadOncePerProcess();
