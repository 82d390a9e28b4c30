#pragma once

#include <LMScreensaver.h>

#include <map>
#include <string>

class BaseApplication;

// The steps of a host's run that a catalogue scene under the scene harness
// (CatalogueScene) takes itself, on a host of any scene class: the
// application runs on the calling thread instead of in the host's windows and
// threads. Never made; a derived class only reaches the host's protected steps.
class HostSteps : public LMScreensaver
{
public:
    HostSteps() = delete;

    // The host's application with its resource folders and options, taken
    // from the host (the caller owns it); null when the host refuses.
    static BaseApplication* TakeApplication(LMScreensaver& host, std::map<std::string, std::string>& parameters);
    // Once the harness loaded the application, as the host's load thread
    // does: the host drives it again, holds the engine and applies its
    // settings to the scene.
    static void Adopt(LMScreensaver& host, BaseApplication* application);
    // Before the host goes: it lets the engine and the application go (the harness owns it).
    static void Release(LMScreensaver& host);
};
