#pragma once

#include <cstdint>

namespace Orbelline3D
{
// Where a caption lies in the caption batches: the batch (mesh) and the
// caption within it. The caption batch takes it over as its own handle.
struct CaptionHandle
{
    uint32_t batch = 0;
    uint32_t index = 0;
};
}
