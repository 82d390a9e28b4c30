#pragma once

#include <SceneFileBuilder.h>

#include <string>
#include <vector>

// The template vehicles of the town traffic, each a hierarchy the traffic
// clones: "<name>_FA" (the front axle, carrying the car) > "<name>_RA" (the
// rear axle, a wheelbase behind along -x), the body "<name>" with its rear
// light "bb2_<name>_Halo_back01", and the wheels "<name>_wheel_FL", "_FR"
// (below the front axle) and "_RL", "_RR" (below the rear axle), each
// turning about its own z axis (sideways) with its diameter along its x.
namespace TownVehicles
{
enum class Shape
{
    Sedan,
    Pickup,
    Bus,
    Police
};

struct Template
{
    std::string name;
    Shape shape;
    // The body's colour, 0..1.
    float red;
    float green;
    float blue;
};

// The five templates: Sedan_01, Pickup_01, Pickup_03_02, Bus_01, Police_01.
const std::vector<Template>& Templates();
// Their colour names, one picture each ("Town_<colour>.png"), and the
// shared ones (glass, tyre, lamp).
std::vector<std::string> ColourNames();

// Adds the materials all vehicles share and the vehicle at the place given
// (a frame of the front axle).
void AddMaterials(SceneFileBuilder& builder);
void AddVehicle(SceneFileBuilder& builder, const Template& vehicle, const SceneFileBuilder::Matrix& place);
// The wheelbase of a shape.
float Wheelbase(Shape shape);
}
