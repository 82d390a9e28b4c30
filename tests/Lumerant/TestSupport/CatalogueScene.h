#pragma once

#include "Lumerant/TestSupport/CatalogueEntry.h"

#include <SceneHarness.h>

#include <memory>
#include <string>

class LMScreensaver;

// A catalogue entry's scene made as the program makes it: its host by the
// wallpaper factory on the family's kit with the entry's options, and the
// host's application (its resource folders and options) run under the scene
// harness on the calling thread; once loaded, the host drives it as its load
// thread does (it holds the engine and applies its settings to the scene).
// Works in the program's working folder layout under a Qt application; the X
// display must be set.
class CatalogueScene
{
public:
    CatalogueScene();
    // The host lets the engine and the application go before the harness takes them down.
    ~CatalogueScene();
    CatalogueScene(const CatalogueScene&) = delete;
    CatalogueScene& operator=(const CatalogueScene&) = delete;

    // Loads the entry's scene (once) under a harness of those options, to
    // which the host adds its folders, options and base-material choice;
    // false, with the reason in Error, when the host or its scene cannot be made.
    bool Load(const CatalogueEntry& entry, SceneHarnessOptions options);
    // The loaded scene's harness.
    SceneHarness& Harness() { return *m_Harness; }
    const std::string& Error() const { return m_Error; }

private:
    bool Fail(const std::string& reason);

    std::unique_ptr<LMScreensaver> m_Host;
    std::unique_ptr<SceneHarness> m_Harness;
    bool m_Adopted = false;
    std::string m_Error;
};
