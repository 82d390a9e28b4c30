#include "TownVehicles.h"

#include <QuadMesh.h>
#include <ShapeMesh.h>

#include <cmath>

namespace TownVehicles
{
namespace
{
using F = SceneFileBuilder;
constexpr float kPi = 3.14159265f;
constexpr float kWheelRadius = 0.36f;
constexpr float kTrack = 0.8f;

struct Proportions
{
    float wheelbase;
    float frontOverhang;
    float rearOverhang;
    float width;
    float sillHeight;
    float bodyHeight;
};

Proportions ProportionsOf(Shape shape)
{
    switch (shape)
    {
    case Shape::Bus:
        return {6.0f, 1.6f, 2.2f, 1.25f, 0.35f, 2.6f};
    case Shape::Pickup:
        return {3.2f, 0.9f, 1.1f, 0.95f, 0.4f, 0.75f};
    default:
        return {2.7f, 0.9f, 0.9f, 0.9f, 0.3f, 0.65f};
    }
}

// A disc of a radius and a width in its own xy plane, its axle the z axis.
ShapeMesh Wheel(float radius, float width)
{
    ShapeMesh wheel;
    constexpr int kSides = 10;
    const uint32_t hubOut = wheel.AddVertex({0, 0, width / 2}, {0, 0, 1}, 0.5f, 0.5f);
    const uint32_t hubIn = wheel.AddVertex({0, 0, -width / 2}, {0, 0, -1}, 0.5f, 0.5f);
    for (int i = 0; i < kSides; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSides;
        const float b = 2.0f * kPi * static_cast<float>(i + 1) / kSides;
        const ShapeMesh::Vec pa = {radius * std::cos(a), radius * std::sin(a), 0};
        const ShapeMesh::Vec pb = {radius * std::cos(b), radius * std::sin(b), 0};
        const ShapeMesh::Vec out = {std::cos((a + b) / 2), std::sin((a + b) / 2), 0};
        const uint32_t ao = wheel.AddVertex({pa[0], pa[1], width / 2}, out, 0, 0);
        const uint32_t bo = wheel.AddVertex({pb[0], pb[1], width / 2}, out, 1, 0);
        const uint32_t ai = wheel.AddVertex({pa[0], pa[1], -width / 2}, out, 0, 1);
        const uint32_t bi = wheel.AddVertex({pb[0], pb[1], -width / 2}, out, 1, 1);
        wheel.AddQuad(ao, bo, bi, ai, out);
        wheel.AddTriangle(hubOut, ao, bo, {0, 0, 1});
        wheel.AddTriangle(hubIn, bi, ai, {0, 0, -1});
    }
    return wheel;
}

// The body from the rear bumper (x = -wheelbase - rear overhang) to the front
// bumper, sill to roof, in the body's colour, with the glass of the cabin.
void AddBody(F& builder, const Template& vehicle, const std::string& colour)
{
    const Proportions p = ProportionsOf(vehicle.shape);
    const float front = p.frontOverhang;
    const float rear = -p.wheelbase - p.rearOverhang;
    const float bottom = p.sillHeight;
    const float top = bottom + p.bodyHeight;
    QuadMesh body;
    QuadMesh glass;
    // The lower body.
    body.AddBox({(front + rear) / 2, 0, (bottom + top) / 2}, {(front - rear) / 2, p.width, p.bodyHeight / 2});
    switch (vehicle.shape)
    {
    case Shape::Bus:
        // A band of windows along the sides and the windscreen.
        glass.AddBox({(front + rear) / 2 + 0.3f, 0, top - 0.75f}, {(front - rear) / 2 - 0.2f, p.width + 0.02f, 0.45f});
        break;
    case Shape::Pickup:
    {
        // The cabin over the front wheels; the bed behind it stays open.
        const float cabinFront = -0.5f;
        const float cabinRear = -1.9f;
        glass.AddBox({(cabinFront + cabinRear) / 2, 0, top + 0.3f}, {(cabinFront - cabinRear) / 2, p.width - 0.1f, 0.3f});
        body.AddBox({(cabinFront + cabinRear) / 2, 0, top + 0.65f}, {(cabinFront - cabinRear) / 2 + 0.02f, p.width - 0.08f, 0.06f});
        break;
    }
    default:
    {
        // A cabin set back from the bonnet, glass all round under a roof.
        const float cabinFront = -0.55f;
        const float cabinRear = -2.75f;
        glass.AddBox({(cabinFront + cabinRear) / 2, 0, top + 0.27f}, {(cabinFront - cabinRear) / 2, p.width - 0.12f, 0.27f});
        body.AddBox({(cabinFront + cabinRear) / 2, 0, top + 0.58f}, {(cabinFront - cabinRear) / 2 + 0.03f, p.width - 0.1f, 0.05f});
        break;
    }
    }
    body.AddTo(builder, vehicle.name, colour, F::Identity(), vehicle.name + "_FA");
    glass.AddTo(builder, vehicle.name + "_glass", "Town/glass", F::Identity(), vehicle.name);
    if (vehicle.shape == Shape::Police)
    {
        QuadMesh red;
        QuadMesh blue;
        const float roof = top + 0.66f;
        red.AddBox({-1.65f, 0.35f, roof}, {0.15f, 0.3f, 0.06f});
        blue.AddBox({-1.65f, -0.35f, roof}, {0.15f, 0.3f, 0.06f});
        red.AddTo(builder, vehicle.name + "_beacon_red", "Town/lamp_red", F::Identity(), vehicle.name);
        blue.AddTo(builder, vehicle.name + "_beacon_blue", "Town/lamp_blue", F::Identity(), vehicle.name);
    }
    // The rear light: a red lamp across the back, facing backwards.
    QuadMesh halo;
    halo.AddQuad({0, 0, 0}, {0, -p.width * 0.8f, 0}, {0, 0, 0.1f});
    halo.AddTo(builder, "bb2_" + vehicle.name + "_Halo_back01", "Town/lamp_red",
               F::Translation(rear - 0.02f, 0, bottom + p.bodyHeight * 0.7f), vehicle.name);
}

F::Matrix WheelFrame(float x, float y)
{
    // Its own z sideways (world y), its x forward.
    return {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, x, y, kWheelRadius, 1};
}
}

const std::vector<Template>& Templates()
{
    static const std::vector<Template> templates = {
        {"Sedan_01", Shape::Sedan, 0.16f, 0.32f, 0.72f},    {"Pickup_01", Shape::Pickup, 0.72f, 0.14f, 0.12f},
        {"Pickup_03_02", Shape::Pickup, 0.22f, 0.5f, 0.24f}, {"Bus_01", Shape::Bus, 0.95f, 0.72f, 0.1f},
        {"Police_01", Shape::Police, 0.92f, 0.92f, 0.94f},
    };
    return templates;
}

float Wheelbase(Shape shape)
{
    return ProportionsOf(shape).wheelbase;
}

void AddMaterials(SceneFileBuilder& builder)
{
    for (const std::string& colour : ColourNames())
    {
        ScenePack::Material& material = builder.AddMaterial("Town/" + colour, {{"Diffuse", {"Town_" + colour + ".png"}}});
        material.mutable_ambient()->set_r(0.6f);
        material.mutable_ambient()->set_g(0.6f);
        material.mutable_ambient()->set_b(0.6f);
    }
}

std::vector<std::string> ColourNames()
{
    std::vector<std::string> names = {"glass", "tyre", "lamp_red", "lamp_blue", "lamp_yellow", "lamp_green",
                                      "asphalt", "grass", "stripes", "pole"};
    for (const Template& vehicle : Templates())
        names.push_back(vehicle.name);
    return names;
}

void AddVehicle(SceneFileBuilder& builder, const Template& vehicle, const SceneFileBuilder::Matrix& place)
{
    const Proportions p = ProportionsOf(vehicle.shape);
    const std::string& name = vehicle.name;
    builder.AddNode(name + "_FA", "", place);
    builder.AddNode(name + "_RA", name + "_FA", F::Translation(-p.wheelbase, 0, 0));
    AddBody(builder, vehicle, "Town/" + name);
    const ShapeMesh wheel = Wheel(kWheelRadius, 0.25f);
    const float side = p.width - 0.05f;
    wheel.AddTo(builder, name + "_wheel_FL", "Town/tyre", WheelFrame(0, side), name + "_FA");
    wheel.AddTo(builder, name + "_wheel_FR", "Town/tyre", WheelFrame(0, -side), name + "_FA");
    wheel.AddTo(builder, name + "_wheel_RL", "Town/tyre", WheelFrame(0, side), name + "_RA");
    wheel.AddTo(builder, name + "_wheel_RR", "Town/tyre", WheelFrame(0, -side), name + "_RA");
}
}
