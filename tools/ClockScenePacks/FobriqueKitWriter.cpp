#include "FobriqueKitWriter.h"

#include "ClockShapes.h"
#include <KitSounds.h>
#include "ClockTextures.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace FobriqueKit
{
namespace
{
using Matrix = SceneFileBuilder::Matrix;
using Point = ClockShapes::Point;
using ClockTextures::Colour;
using Facing = ClockShapes::Facing;

const float kTurn = 6.2831853f;
// Heights (Z) of the watch's layers, low to high.
const float kSand = -30.0f;
const float kLid = -8.0f;
const float kMovement = -4.0f;
const float kWheels = -2.0f;
const float kCase = 0.0f;
const float kDial = 1.0f;
const float kHandShadow = 1.5f;
const float kSubHands = 2.0f;
const float kHands = 3.0f;
const float kGlass = 8.0f;
const float kWater = 20.0f;
const float kDialRadius = 100.0f;
const float kOpening = 56.0f;
// Sub-dials on the dial's ring: date below, weekday left, moon above.
const Point kDateDial = {0.0f, -77.0f};
const Point kWeekdayDial = {-77.0f, 0.0f};
const Point kMoonWindow = {0.0f, 77.0f};
const Point kBalance = {26.0f, -18.0f};

Matrix At(float x, float y, float z)
{
    return SceneFileBuilder::Translation(x, y, z);
}

// A camera at a place looking at a point, Z up (its local -Z towards the point).
Matrix LookingAt(float x, float y, float z, float tx, float ty, float tz)
{
    float fx = tx - x, fy = ty - y, fz = tz - z;
    const float f = std::sqrt(fx * fx + fy * fy + fz * fz);
    fx /= f, fy /= f, fz /= f;
    // right = forward x up(Z), then up = right x forward.
    float rx = fy, ry = -fx, rz = 0.0f;
    const float r = std::sqrt(rx * rx + ry * ry);
    rx /= r, ry /= r;
    const float ux = ry * fz - rz * fy, uy = rz * fx - rx * fz, uz = rx * fy - ry * fx;
    Matrix m = At(x, y, z);
    m[0] = rx, m[1] = ry, m[2] = rz;
    m[4] = ux, m[5] = uy, m[6] = uz;
    m[8] = -fx, m[9] = -fy, m[10] = -fz;
    return m;
}

class WatchScene
{
public:
    explicit WatchScene(const SceneOptions& options) : m_Options(options) {}

    bool Write(const std::string& path)
    {
        AddMaterials();
        AddGround();
        AddCase();
        AddMovement();
        AddDial();
        AddHands();
        AddWaterAndCameras();
        return m_Builder.Write(path);
    }

private:
    void Material(const std::string& name, const std::vector<SceneFileBuilder::TextureMapSpec>& maps)
    {
        m_Builder.AddMaterial(name, maps);
    }

    void AddMaterials()
    {
        Material("Sand_01_ground01__01", {{"Diffuse", {"sand.png"}}, {"Diffuse2", {"pebbles.png"}}});
        Material("Vert moss 01_ground02__01", {{"Diffuse", {"moss.png"}}, {"Diffuse2", {"sand.png"}}});
        Material("Lid cover_back 01_W_cover01__01", {{"Diffuse", {"lid.png"}}});
        Material("Silver 01_W_body01__01", {{"Diffuse", {"silver.png"}}});
        Material("Silver_32 01_W_body01__01", {{"Diffuse", {"silver.png"}}});
        Material("W_face 01_W_face01__01", {{"Diffuse", {"face.png"}}});
        Material("W_face_date 01_W_face01__01", {{"Diffuse", {"subdial.png"}}});
        Material("W_face_days 01_W_face01__01", {{"Diffuse", {"subdial.png"}}});
        Material("W_face_sec 01_W_face01__01", {{"Diffuse", {"subdial.png"}}});
        Material("W_axis_top 02_W_face01__01", {{"Diffuse", {"steel.png"}}});
        Material("Bronze gold32 01_W_face01__01", {{"Diffuse", {"gold.png"}}});
        Material("Bronze Shell_01__01", {{"Diffuse", {"plate.png"}}});
        Material("Bronze wheel 01_W_wheels01__01", {{"Diffuse", {"gold.png"}}});
        Material("Silver wheel 01_W_wheels01__01", {{"Diffuse", {"silver.png"}}});
        Material("Mechanism 01_W_bridge01__01", {{"Diffuse", {"steel.png"}}});
        Material("Coin 01_coin01__01", {{"Diffuse", {"gold.png"}}});
        Material("Chain 01_chain01__01", {{"Diffuse", {"silver.png"}}});
        Material("Hand 01_W_hands01__01", {{"Diffuse", {"hand.png"}}});
        Material("Hand shadow2 01_W_hands01__01", {{"Diffuse", {"shadow.png"}}});
        Material("Moon 01_W_moon01__01", {{"Diffuse", {"moon.png"}}});
        Material("Keys glass 01_W_glass01__01", {{"DiffuseAlpha", {"glass.png"}}});
        Material("Water surface 01", {{"DiffuseAlpha", {"glass.png"}}});
    }

    void Shape(const ClockShapes& shape, const std::string& name, const std::string& material, const Matrix& pose)
    {
        shape.AddTo(m_Builder, name, material, pose);
    }

    void AddGround()
    {
        ClockShapes sand(400.0f, 1, Facing::Up);
        sand.AddRectangle({-900.0f, -600.0f}, {900.0f, 600.0f});
        Shape(sand, "Ground01", "Sand_01_ground01__01", At(0, 0, kSand));
        ClockShapes moss(120.0f, 1, Facing::Up);
        moss.AddDisc({0.0f, 0.0f}, 120.0f, 12);
        Shape(moss, "Ground02", "Vert moss 01_ground02__01", At(-260, 150, kSand + 1.0f));
        ClockShapes coin(20.0f, 1, Facing::Up);
        coin.AddDisc({0.0f, 0.0f}, 20.0f, 20);
        Shape(coin, "Coin01", "Coin 01_coin01__01", At(190, -120, kSand + 2.0f));
    }

    void AddCase()
    {
        // The open lid lies beyond the hinge at 12 o'clock.
        ClockShapes lid(112.0f, 1, Facing::Up);
        lid.AddDisc({0.0f, 0.0f}, 106.0f, 48);
        Shape(lid, "W_cover01", "Lid cover_back 01_W_cover01__01", At(0, 232, kLid));
        ClockShapes body(114.0f, 1, Facing::Up);
        body.AddRing({0.0f, 0.0f}, kDialRadius - 2.0f, 114.0f, 64);
        Shape(body, "W_body01", "Silver 01_W_body01__01", At(0, 0, kCase));
        ClockShapes crown(20.0f, 1, Facing::Up);
        crown.AddRectangle({-9.0f, 112.0f}, {9.0f, 128.0f});
        crown.AddDisc({0.0f, 134.0f}, 12.0f, 16);
        Shape(crown, "W_crown01", "Silver_32 01_W_body01__01", At(0, 0, kCase));
        // A chain from the crown out of the picture.
        ClockShapes chain(8.0f, 1, Facing::Up);
        for (int link = 0; link < 9; ++link)
            chain.AddRing({-14.0f * link - 10.0f, 150.0f + 10.0f * link}, 3.0f, 7.0f, 12);
        Shape(chain, "Chain01", "Chain 01_chain01__01", At(0, 0, kCase - 1.0f));
    }

    void Wheel(const std::string& name, const Point& at, float radius, int teeth, int spokes, float depth,
               const std::string& material = "Bronze wheel 01_W_wheels01__01")
    {
        ClockShapes wheel(radius, 1, Facing::Up);
        wheel.AddGear(radius, teeth, spokes, radius * 0.08f);
        Shape(wheel, name, material, At(at[0], at[1], depth));
    }

    void AddMovement()
    {
        ClockShapes plate(kOpening, 1, Facing::Up);
        plate.AddDisc({0.0f, 0.0f}, kDialRadius - 1.0f, 48);
        Shape(plate, "W_shell01", "Bronze Shell_01__01", At(0, 0, kMovement));
        Wheel("Cogwheel_01", {-18.0f, 14.0f}, 30.0f, 40, 5, kWheels);
        Wheel("Cogwheel_hourarrow01", {0.0f, 0.0f}, 14.0f, 20, 4, kWheels + 0.4f);
        Wheel("Cogwheel_minarrow01", {22.0f, 22.0f}, 16.0f, 22, 4, kWheels + 0.2f);
        Wheel("Cogwheel_dataarrow02", {-30.0f, -28.0f}, 15.0f, 20, 4, kWheels + 0.2f);
        Wheel("Cogwheel_dayarrow03", {36.0f, 8.0f}, 11.0f, 16, 3, kWheels + 0.3f);
        ClockShapes balance(20.0f, 1, Facing::Up);
        balance.AddRing({0.0f, 0.0f}, 15.0f, 19.0f, 32);
        balance.AddBar({-17.0f, 0.0f}, {17.0f, 0.0f}, 2.5f);
        balance.AddDisc({0.0f, 0.0f}, 3.0f, 12);
        Shape(balance, "Balancewheel_01", "Silver wheel 01_W_wheels01__01", At(kBalance[0], kBalance[1], kWheels + 1.0f));
        Shape(balance, "Balancewheel_01shadow", "Hand shadow2 01_W_hands01__01",
              At(kBalance[0] + 2.0f, kBalance[1] - 2.0f, kWheels + 0.5f));
        ClockShapes bridge(50.0f, 1, Facing::Up);
        bridge.AddBar({-50.0f, -30.0f}, {48.0f, 34.0f}, 7.0f);
        bridge.AddDisc({-50.0f, -30.0f}, 6.0f, 12);
        bridge.AddDisc({48.0f, 34.0f}, 6.0f, 12);
        Shape(bridge, "W_bridge01", "Mechanism 01_W_bridge01__01", At(0, 0, kWheels + 1.5f));
    }

    void AddDial()
    {
        ClockShapes face(kDialRadius, 1, Facing::Up);
        face.AddRing({0.0f, 0.0f}, kOpening, kDialRadius, 64);
        Shape(face, "W_face01", "W_face 01_W_face01__01", At(0, 0, kDial));
        // Hour marks in gold.
        ClockShapes marks(kDialRadius, 1, Facing::Up);
        for (int hour = 0; hour < 12; ++hour)
        {
            const float angle = kTurn * hour / 12.0f;
            if (hour % 3 == 0)
                continue; // the sub-dials and the moon stand there
            marks.AddBar(ClockShapes::Polar({0, 0}, 86.0f, angle), ClockShapes::Polar({0, 0}, 97.0f, angle), 4.0f);
        }
        Shape(marks, "W_marks01", "Bronze gold32 01_W_face01__01", At(0, 0, kDial + 0.3f));
        const auto subDial = [this](const std::string& name, const std::string& material, const Point& at) {
            ClockShapes dial(20.0f, 1, Facing::Up);
            dial.AddDisc({0.0f, 0.0f}, 18.0f, 24);
            Shape(dial, name, material, At(at[0], at[1], kDial + 0.2f));
        };
        subDial("W_face_date01", "W_face_date 01_W_face01__01", kDateDial);
        subDial("W_face_days01", "W_face_days 01_W_face01__01", kWeekdayDial);
        subDial("W_face_sec01", "W_face_sec 01_W_face01__01", {77.0f, 0.0f});
        ClockShapes moon(16.0f, 1, Facing::Up);
        moon.AddDisc({0.0f, 0.0f}, 16.0f, 24);
        Shape(moon, "W_moondisk01", "Moon 01_W_moon01__01", At(kMoonWindow[0], kMoonWindow[1], kDial + 0.4f));
        ClockShapes axis(4.0f, 1, Facing::Up);
        axis.AddDisc({0.0f, 0.0f}, 4.0f, 12);
        Shape(axis, "W_axis_top02", "W_axis_top 02_W_face01__01", At(0, 0, kHands + 0.5f));
        ClockShapes glass(kDialRadius, 1, Facing::Up);
        glass.AddDisc({0.0f, 0.0f}, kDialRadius, 48);
        Shape(glass, "W_glass01", "Keys glass 01_W_glass01__01", At(0, 0, kGlass));
    }

    // A hand pointing at 12 from its axis, with a short tail, and its shadow.
    void Hand(const std::string& name, const std::string& shadow, const Point& at, float length, float width,
              float depth)
    {
        ClockShapes hand(length, 1, Facing::Up);
        hand.AddConvex({{-width * 0.5f, -length * 0.2f},
                        {-width * 0.5f, length * 0.75f},
                        {0.0f, length},
                        {width * 0.5f, length * 0.75f},
                        {width * 0.5f, -length * 0.2f}});
        hand.AddDisc({0.0f, 0.0f}, width * 0.9f, 12);
        Shape(hand, name, "Hand 01_W_hands01__01", At(at[0], at[1], depth));
        Shape(hand, shadow, "Hand shadow2 01_W_hands01__01", At(at[0] + 2.0f, at[1] - 2.0f, kHandShadow));
    }

    void AddHands()
    {
        if (m_Options.withHourHand)
            Hand("Arrow_hour01", "Arrow_hour01shadow", {0, 0}, 52.0f, 6.0f, kHands);
        else
            Hand("Arrow_hour02", "Arrow_hour01shadow", {0, 0}, 52.0f, 6.0f, kHands);
        Hand("Arrow_min01", "Arrow_min01shadow", {0, 0}, 84.0f, 4.5f, kHands + 0.3f);
        Hand("Arrow_sec01", "Arrow_sec_shadow01", {0, 0}, 92.0f, 1.6f, kHands + 0.6f);
        Hand("Arrow_data01", "Arrow_data01shadow", kDateDial, 15.0f, 2.0f, kSubHands);
        Hand("Arrow_day01", "Arrow_day01shadow", kWeekdayDial, 15.0f, 2.0f, kSubHands);
    }

    void AddWaterAndCameras()
    {
        ClockShapes water(400.0f, 1, Facing::Up);
        water.AddRectangle({-600.0f, -400.0f}, {600.0f, 400.0f});
        Shape(water, "Water01", "Water surface 01", At(0, 0, kWater));
        const Matrix lens = SceneFileBuilder::Perspective(0.7f, 16.0f / 9.0f, 5.0f, 4000.0f);
        if (m_Options.withMainCamera)
            m_Builder.AddCamera("MainCamera01", "", LookingAt(0, -300, 420, 0, 0, 0), lens);
        m_Builder.AddCamera("Camera01_01", "", LookingAt(0, -260, 400, 0, 10, 0), lens);
        m_Builder.AddNode("Camera_dummy01_01", "", At(0, 10, 0));
        m_Builder.AddCamera("Camera01_02", "", LookingAt(170, -200, 300, 15, 5, 0), lens);
        m_Builder.AddNode("Camera_dummy01_02", "", At(15, 5, 0));
        m_Builder.AddCamera("Camera_projection01", "", LookingAt(0, -1, 900, 0, 0, 0),
                            SceneFileBuilder::Orthographic(1200.0f, 800.0f, 10.0f, 2000.0f));
    }

    SceneOptions m_Options;
    SceneFileBuilder m_Builder;
};

// A picture as the engine reads DDS files: one colour.
bool WriteFlatDds(const std::string& path, const Colour& colour)
{
    const int side = 16;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < side * side; ++i)
    {
        for (float channel : colour)
            rgba.push_back(static_cast<uint8_t>(channel * 255.0f));
        rgba.push_back(255);
    }
    return DdsWriter::Write2D(path, side, side, rgba);
}

bool WriteTextures(const std::string& folder)
{
    using namespace ClockTextures;
    const Colour enamel = {0.95f, 0.93f, 0.86f};
    RgbaImage glass = Flat(16, {0.75f, 0.85f, 0.95f});
    for (std::size_t i = 3; i < glass.pixels.size(); i += 4)
        glass.pixels[i] = 40;
    return WritePicture(folder, "sand.png", Wood(128, {0.85f, 0.75f, 0.55f})) &&
           WritePicture(folder, "pebbles.png", Plate(128, {{0.55f, 0.5f, 0.42f}, {0.8f, 0.75f, 0.65f}})) &&
           WritePicture(folder, "moss.png", Flat(16, {0.3f, 0.45f, 0.2f})) &&
           WritePicture(folder, "lid.png", Plate(256, kSilver)) &&
           WritePicture(folder, "silver.png", Wheel(128, kSilver)) &&
           WritePicture(folder, "gold.png", Wheel(128, kGold)) &&
           WritePicture(folder, "plate.png", Plate(256, kGold)) &&
           WritePicture(folder, "steel.png", Hand(64, kBlueSteel)) &&
           WritePicture(folder, "face.png", Dial(256, enamel, {0.15f, 0.12f, 0.1f}, 0.56f, 0.98f)) &&
           WritePicture(folder, "subdial.png", Dial(64, {0.9f, 0.88f, 0.8f}, {0.2f, 0.2f, 0.25f}, 0.0f, 0.95f)) &&
           WritePicture(folder, "hand.png", Hand(64, kBlueSteel)) &&
           WritePicture(folder, "shadow.png", Flat(16, {0.55f, 0.55f, 0.55f})) &&
           WritePicture(folder, "moon.png", Globe(64)) && WritePicture(folder, "glass.png", glass) &&
           WriteFlatDds(folder + "/Textures/Environment.dds", {0.55f, 0.65f, 0.75f}) &&
           WriteFlatDds(folder + "/Textures/Specular.dds", {0.9f, 0.9f, 0.85f});
}

bool WriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder + "/Sounds", {{"Oxbelt-2009-05-26.ogg", KitSound::MusicSea, 8.0},
                                                 {"Oxbelt-ambient2.ogg", KitSound::Bubbles, 3.0},
                                                 {"Oxbelt-clockticks2.ogg", KitSound::ClockTicks, 1.0}});
}

// The water covers the watch and its lid with a grid of 6-unit cells, drops now and
// then; the camera tours slowly; the wheels tick, turn and swing. Flat water
// adds the grey ramp's first level to the caustic's base grey: together the
// middle grey that leaves the watch as it is; focused light climbs the ramp.
bool WriteValues(const std::string& folder)
{
    std::ofstream values(folder + "/values.txt", std::ios::trunc);
    values << "Water.HighQuality.Width 640\nWater.HighQuality.Height 560\nWater.HighQuality.CellSize 6\n"
           << "Water.HighQuality.Extents.Left 2\nWater.HighQuality.Extents.Right 2\n"
           << "Water.HighQuality.Extents.Top 2\nWater.HighQuality.Extents.Bottom 2\n"
           << "Water.HighQuality.Viscosity 0.02\nWater.HighQuality.ZScale 60\nWater.HighQuality.WavesInitTime 2\n"
           << "Water.HighQuality.Position.x 0\nWater.HighQuality.Position.y 0\nWater.HighQuality.Position.z "
           << kWater << "\n"
           << "Water.HighQuality.Waves.Number 1\nWater.HighQuality.Waves.Wave01.MinSize 1\n"
           << "Water.HighQuality.Waves.Wave01.MaxSize 3\nWater.HighQuality.Waves.Wave01.MinTime 0.5\n"
           << "Water.HighQuality.Waves.Wave01.MaxTime 2\n"
           << "Caustic.TextureWidth 512\nCaustic.TextureHeight 512\nCaustic.BrightStart 0.1\nCaustic.BrightStep 0.1\n"
           << "Caustic.BrightBase 0.4\nCaustic.ProjectionWidth 0.002\nCaustic.ProjectionHeight 0.002\n"
           << "Camera.InterpolationSpeed 40\nCamera.WaitInPositionMin 6\nCamera.WaitInPositionMax 12\n"
           << "Camera.Translation.Strength.x 4\nCamera.Translation.Strength.y 4\nCamera.Translation.Strength.z 2\n"
           << "Camera.Translation.Frequency.x 0.05\nCamera.Translation.Frequency.y 0.04\n"
           << "Camera.Translation.Frequency.z 0.03\n"
           << "ControlledCamera.NearPlane 5\nControlledCamera.FarPlane 4000\n"
           << "Gears.Cogwheel_01.AngleSpeed 6\nGears.Cogwheel_01.StepInterval 1\n"
           << "Gears.Balancewheel_01.AngleSpeed 360\nGears.Balancewheel_01.StepInterval 0.5\n"
           << "Gears.Balancewheel_01.Oscillator 1\n"
           << "Gears.Cogwheel_minarrow01.AngleSpeed -12\nGears.Cogwheel_hourarrow01.AngleSpeed 3\n"
           << "Gears.Cogwheel_dataarrow02.AngleSpeed 30\nGears.Cogwheel_dataarrow02.StepInterval 0.2\n"
           << "Sounds.ClockSoundMinDist 50\nSounds.ClockSoundMaxDist 2000\n";
    // What the water shows of the watch and the sky, and how the metal and glass reflect it.
    const std::string effect = "Water.HighQuality.Effect.";
    values << effect << "BumpStrength 40\n" << effect << "RefractIntensity 0.02\n" << effect
           << "RefractAttenuation 0.0015\n" << effect << "RefrFogColor.r 0.25\n" << effect << "RefrFogColor.g 0.45\n"
           << effect << "RefrFogColor.b 0.6\n" << effect << "RefrShadeColor.r 0.9\n" << effect
           << "RefrShadeColor.g 0.97\n" << effect << "RefrShadeColor.b 1\n" << effect << "FresnelPow 4\n" << effect
           << "MinReflect 0.04\n" << effect << "EnvironmentFactor 0.35\n" << effect << "SpecularFactor 0.3\n";
    for (const char* group : {"Bronze", "Silver", "Mechanism", "Coin", "Hand", "Lid", "Chain", "Glass"})
    {
        const std::string prefix = std::string("Materials.") + group + ".";
        values << prefix << "EnvironmentFactor 0.2\n" << prefix << "SpecularFactor 0.12\n" << prefix
               << "BrightnessPower 1\n" << prefix << "FresnelPow 5\n" << prefix << "MinReflect 0.05\n" << prefix
               << "LightmapThresholdEnv 0.2\n" << prefix << "LightmapRangeEnv 0.6\n" << prefix
               << "LightmapThresholdSpec 0.6\n" << prefix << "LightmapRangeSpec 0.4\n";
    }
    values << "Materials.Glass.ReflectFactor 1\nMaterials.Glass.Color.r 0.75\nMaterials.Glass.Color.g 0.85\n"
           << "Materials.Glass.Color.b 0.95\nMaterials.Glass.Color.a 0\n";
    std::ofstream ramp(folder + "/ColorRamp.txt", std::ios::trunc);
    ramp << "MultiMaterials.Sand_01_ground01__01.ColorRamp.Min 0.1\n"
         << "MultiMaterials.Sand_01_ground01__01.ColorRamp.Max 0.9\n";
    std::ofstream above(folder + "/abovewater.txt", std::ios::trunc);
    above << "Chain01\n";
    return values && ramp && above;
}
}

bool WriteScene(const std::string& path, const SceneOptions& options)
{
    return WatchScene(options).Write(path);
}

bool Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteScene(folder + "/thefobrique.SSS") && WriteValues(folder) && WriteTextures(folder) &&
           WriteSounds(folder);
}
}
