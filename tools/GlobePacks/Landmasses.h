#pragma once

// The continents the globe's kit draws, as blobs on the sphere: rough
// stand-ins for the real ones, each in one of the globe's continent groups.
namespace Landmasses
{
struct Landmass
{
    // Centre longitude and latitude and radius, in degrees.
    float longitude;
    float latitude;
    float radius;
    // The continent group whose textures it wears ("Africa", "Eurasia", ...).
    const char* group;
};

// How far inside land a point lies: 1 well inside, 0 at sea.
float LandAt(float longitude, float latitude);

// The group of the land at a point, null at sea.
const char* GroupAt(float longitude, float latitude);
}
