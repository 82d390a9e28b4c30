#include "ScreensaverOnlyProcess.h"

std::atomic<bool> ScreensaverOnlyProcess{false};
