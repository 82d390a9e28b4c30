#pragma once

#include <string>

// The snow cottages' part of the cottages' kit: the snowy night cottage
// ("Belvoren.SSS": the cottage with its chimney smoke, the frozen pond and
// its open water, roads, glittering snow, lamp ropes and their lamps
// ("Point_lights.SSS"), toys, the falling star, the snow emitter and the box
// kept free of snow), the cottage of changing weather ("Rimeholt.SSS": its
// snow and clear-sky light maps, the fence, the shadow boxes, lights, birds)
// with its two sky layers ("Skybox2048.SSS"), their lists, values, pictures
// and sounds.
namespace SnowCottages
{
bool Write(const std::string& folder);
}
