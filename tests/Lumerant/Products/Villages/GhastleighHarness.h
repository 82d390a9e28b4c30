// The haunted village loaded from its kit under the scene harness, with the
// village templates its host adds, for Ghastleigh's tests.
#pragma once

#include "HathercombeHarness.h"
#include "Villages/Ghastleigh/Ghastleigh.h"

#include <GhastleighKit.h>

#include <HostTestTools.h>
#include <SceneHarness.h>

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>

#include <memory>
#include <string>

inline SceneHarnessOptions GhastleighOptions()
{
    return VillageOptions("GhastleighWallpaper");
}

// The kit's values with the lines given after them (a later line wins).
inline void UseGhastleighValues(SceneHarnessOptions& options, const std::string& lines)
{
    UseValuesText(options, GhastleighKit::Values() + lines);
}

// The village (the scene the test made, or Ghastleigh), or null when it did not load.
inline std::unique_ptr<SceneHarness> LoadGhastleigh(SceneHarnessOptions options = GhastleighOptions(),
                                                    Ghastleigh* village = new Ghastleigh())
{
    EnterTestWorkingFolder();
    auto harness = std::make_unique<SceneHarness>(village, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

inline Ghastleigh& Haunted(const SceneHarness& harness)
{
    return *static_cast<Ghastleigh*>(harness.App());
}

// The scene's sound whose name begins with the prefix (the crow is "crow" and a running number), or null.
inline OgreBASS::CSound* SoundNamed(const Ghastleigh& village, const std::string& prefix)
{
    if (!village.soundManager)
        return nullptr;
    for (const auto& [name, sound] : village.soundManager->m_sounds)
        if (name.rfind(prefix, 0) == 0)
            return sound.get();
    return nullptr;
}
