#pragma once

#include <cstdint>

namespace ScenePack
{
class Scene;
}

// The largest scene file the parser takes.
constexpr uint64_t kMaxSceneFileSize = 0x20000000;

// Replaces scene with the scene file in the block. A malformed encoding, a
// block over kMaxSceneFileSize or a required field missing anywhere raises the
// engine exception "FAILED to parse scene file." (code 0); scene is then not
// to be used.
void ParseSceneFile(ScenePack::Scene& scene, const uint8_t* data, uint64_t size);
