#pragma once

#include <functional>

class TuningControl;

// Where the links of a tuning tree run when one of its values changes. By
// default at once, on the thread that changes the value; a tree given a
// runner hands it each link call instead, the link's values already read, and
// the runner makes the call where the objects the links touch live (a scene:
// its render thread). A link's first call, as it is added, always runs at
// once. Thread-safe.
using TuningLinkRunner = std::function<void(std::function<void()>)>;

// An empty runner gives the tree back its default.
void SetTuningLinkRunner(const TuningControl& tuning, TuningLinkRunner runner);

// For the tree itself: false when it has no runner, so that the call runs at once.
bool HandToTuningLinkRunner(const TuningControl& tuning, std::function<void()> call);
