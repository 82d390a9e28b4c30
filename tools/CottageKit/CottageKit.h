#pragma once

#include <string>

// The cottages' kit: the night cottage by the water ("Morrowick.SSS": the
// cottage with lit windows, lamp and candle, the lake "Water01", the moored
// boat with its ropes, the standing dog that barks, the moon, the sky
// gradient, the bird, the shadow camera and the cottage cameras), the day
// cottage by the pond ("Quillstead.SSS": the family sitting and hugging with
// their turning heads, the sitting dog, the sun, the duck, the bells and the
// river, the depth-shadow camera and the framework's cameras), the people
// ("units.SSS"), the rabbit ("Rabbit.SSS"), the butterflies, the stars, the
// day sky, the lists, the values, the pictures and the sounds.
namespace CottageKit
{
// The people's walk field: its corner, cell and size (the units' surfaces are written from it).
constexpr float kFieldLeft = -1200.0f;
constexpr float kFieldBottom = -1800.0f;
constexpr float kFieldCell = 100.0f;
constexpr int kFieldColumns = 16;
constexpr int kFieldRows = 10;

bool Write(const std::string& folder);
}
