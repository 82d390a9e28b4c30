#include "TickerandKitWriter.h"

#include "ClockNames.h"
#include "ClockShapes.h"
#include <KitSounds.h>
#include "ClockTextures.h"

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

namespace TickerandKit
{
namespace
{
using Matrix = SceneFileBuilder::Matrix;
using Point = ClockShapes::Point;
using ClockTextures::Colour;

const float kPi = 3.14159265f;
const float kTurn = 2.0f * kPi;

// Depths (Y) of the clock's layers, far to near: the scene draws its
// see-through layers from far to near.
const float kCaseDepth = 120.0f;
const float kPlateDepth = 60.0f;
const float kPlateShadowDepth = 54.0f;
const float kWheelDepth = 46.0f;
const float kPendulumDepth = 35.0f;
const float kMovementDepth = 30.0f;
const float kDialDepth = 10.0f;
const float kHandShadowDepth = 6.0f;
const float kDialRadius = 110.0f;
const float kDialOpening = 78.0f;
const float kNumeralRadius = 91.0f;
// Half sides of a numeral's square and of its glow's; the numerals stand 60% of their square high.
const float kNumeralHalf = 14.0f;
const float kGlowHalf = 18.0f;
const float kNumeralHeight = 0.6f;
const float kPendulumPivot = -100.0f;
const float kPendulumLength = 150.0f;
// The pendulum swings once a second; the node animations loop every 7 s.
const int kCycleMs = 7000;
const float kSwingAmplitude = 0.11f;

// A node's matrix: a turn about its Y axis (clockwise as the camera sees it), then the place.
Matrix Pose(float x, float y, float z, float turn = 0.0f)
{
    Matrix matrix = SceneFileBuilder::Translation(x, y, z);
    matrix[0] = std::cos(turn);
    matrix[2] = -std::sin(turn);
    matrix[8] = std::sin(turn);
    matrix[10] = std::cos(turn);
    return matrix;
}

// The pictures of one colour scheme.
struct Look
{
    const char* plate;
    const char* wheel;
    const char* hand;
    const char* dial;
    const char* numeral;
    const char* glow;
};

const Look kGoldLook = {"plate_gold.png", "wheel_gold.png", "hand_gold.png", "dial_blue.png", "numeral_gold.png",
                        "glow_gold.png"};
const Look kSilverLook = {"plate_silver.png", "wheel_silver.png", "hand_blue.png", "dial_black.png",
                          "numeral_white.png", "glow_blue.png"};

using ClockNames::Two;

// Builds one scene file of the clock.
class ClockScene
{
public:
    ClockScene(Variant variant, const SceneOptions& options)
        : m_Full(variant != Variant::Lite)
        , m_Look(variant == Variant::Gold ? kGoldLook : kSilverLook)
        , m_Options(options)
    {
    }

    bool Write(const std::string& path)
    {
        AddMaterials();
        AddCase();
        AddWheels();
        AddMovement();
        AddPendulum();
        AddDial();
        AddHands();
        if (m_Options.withCamera)
        {
            // Below the dial's centre, so that the pendulum's bob shows, looking along +Y with Z up.
            Matrix pose = SceneFileBuilder::Translation(0.0f, -560.0f, -75.0f);
            pose[5] = 0.0f;
            pose[6] = 1.0f;
            pose[9] = -1.0f;
            pose[10] = 0.0f;
            m_Builder.AddCamera("Camera01", "", pose, SceneFileBuilder::Perspective(0.7853982f, 16.0f / 9.0f, 10.0f, 3000.0f));
        }
        return m_Builder.Write(path);
    }

private:
    void Material(const std::string& name, const std::vector<SceneFileBuilder::TextureMapSpec>& maps,
                  bool twoSided = false)
    {
        m_Builder.AddMaterial(name, maps).set_twosided(twoSided);
    }

    void AddMaterials()
    {
        Material("Wood 01", {{"Diffuse", {"wood.png"}}});
        Material("Column 01", {{"DiffuseAlpha", {"column.png"}}});
        Material("Plate 01", {{"Diffuse", {m_Look.plate}}});
        Material("Wheel 01", {{"DiffuseAlpha", {m_Look.wheel}}});
        Material("Steel 01", {{"DiffuseAlpha", {"steel.png"}}});
        Material("Hand 01", {{"DiffuseAlpha", {m_Look.hand}}});
        Material("Globe 01", {{"DiffuseAlpha", {"globe.png"}}});
        Material("Glint 01", {{"DiffuseAlpha", {"glint.png"}}}, true);
        Material("Dial 01", {{"Diffuse", {m_Look.dial}}, {"Light", {"dial_light.png"}, 1}});
        // Shadows: grey that the scene multiplies into what lies under them.
        for (const char* shadow : {"Wheel shad 01", "Dial shad 01", "Arrow shad 01"})
            Material(shadow, {{"Diffuse", {"shadow.png"}}});
        Material("Pin occ 01", {{"Diffuse", {"shadow.png"}}});
        Material("Boundbox 01", {{"Diffuse", {"boundbox.png"}}});
        for (int digit = 1; digit <= 12; ++digit)
        {
            Material("Cifra " + Two(digit), {{"Diffuse", {m_Look.numeral}}, {"Alpha", {"numeral_" + Two(digit) + ".png"}}});
            Material("Cifra glow " + Two(digit),
                     {{"Diffuse", {m_Look.glow}}, {"Alpha", {"numeral_glow_" + Two(digit) + ".png"}}});
        }
    }

    // The wooden case behind the movement, with a turned column on each side.
    void AddCase()
    {
        ClockShapes back(200.0f);
        back.AddRectangle({-700.0f, -420.0f}, {700.0f, 320.0f});
        back.AddTo(m_Builder, "Case_back01", "Wood 01", Pose(0.0f, kCaseDepth, 0.0f));
        if (!m_Full)
            return;
        for (const auto& [name, x] : {std::pair{"Column_left01", -330.0f}, std::pair{"Column_right01", 330.0f}})
        {
            ClockShapes column(36.0f);
            column.AddRectangle({-36.0f, -420.0f}, {36.0f, 320.0f});
            column.AddTo(m_Builder, name, "Column 01", Pose(x, kCaseDepth - 20.0f, 0.0f));
        }
    }

    void AddWheel(const std::string& name, float radius, int teeth, int spokes, const Point& at, float depth,
                  const std::string& material = "Wheel 01")
    {
        ClockShapes wheel(radius);
        wheel.AddGear(radius, teeth, spokes);
        wheel.AddTo(m_Builder, name, material, Pose(at[0], depth, at[1]));
    }

    void AddWheelShadow(const std::string& name, float radius, int teeth, int spokes, const Point& at)
    {
        AddWheel(name, radius, teeth, spokes, {at[0] + 5.0f, at[1] - 5.0f}, kPlateShadowDepth, "Wheel shad 01");
    }

    // The back plate and the train of wheels on it, seen around the dial
    // and through its opening; pairs that mesh turn against each other.
    void AddWheels()
    {
        ClockShapes plate(172.0f);
        plate.AddDisc({0.0f, 0.0f}, 172.0f, 64);
        plate.AddTo(m_Builder, "Plata_back01", "Plate 01", Pose(0.0f, kPlateDepth, 0.0f));

        const Point first = ClockShapes::Polar({0.0f, 0.0f}, 150.0f, -0.78f);
        AddWheel("Wheel01", 52.0f, 36, 6, first, kWheelDepth);
        const Point third = ClockShapes::Polar({0.0f, 0.0f}, 148.0f, 1.05f);
        AddWheel("Wheel03", 46.0f, 32, 5, third, kWheelDepth);
        AddWheelShadow("Wheel_shad03", 46.0f, 32, 5, third);
        if (!m_Full)
            return;
        AddWheelShadow("Wheel_shad01", 52.0f, 36, 6, first);
        AddWheel("Wheel02", 35.0f, 24, 5, ClockShapes::Polar(first, 87.0f, -1.25f), kWheelDepth - 1.0f);
        AddWheel("Wheel_small03", 20.0f, 14, 4, ClockShapes::Polar(third, 66.0f, 1.9f), kWheelDepth - 1.0f);
        AddWheel("Wheel04", 40.0f, 28, 5, ClockShapes::Polar({0.0f, 0.0f}, 150.0f, -2.3f), kWheelDepth);
        AddWheel("Wheel05", 56.0f, 40, 6, ClockShapes::Polar({0.0f, 0.0f}, 158.0f, 2.25f), kWheelDepth + 1.0f);
        AddWheel("Wheel06", 22.0f, 16, 4, {-46.0f, 22.0f}, kMovementDepth + 4.0f, "Steel 01");
        AddWheel("Wheel07", 18.0f, 14, 4, {46.0f, 18.0f}, kMovementDepth + 4.0f, "Steel 01");
        for (int screw = 0; screw < 4; ++screw)
        {
            ClockShapes head(5.0f);
            head.AddDisc({0.0f, 0.0f}, 5.0f, 12);
            const Point at = ClockShapes::Polar({0.0f, 0.0f}, 160.0f, kTurn * (screw + 0.5f) / 4.0f);
            head.AddTo(m_Builder, "Screw0" + std::to_string(screw + 1), "Steel 01", Pose(at[0], kPlateDepth - 2.0f, at[1]));
        }
    }

    // Seen through the dial's opening: the escape wheel, which steps once
    // a second, the anchor rocking with the pendulum, and the globe.
    void AddMovement()
    {
        ScenePack::GeomObject& escape = [&]() -> ScenePack::GeomObject& {
            ClockShapes wheel(26.0f);
            wheel.AddGear(26.0f, 35, 5, 4.0f);
            return wheel.AddTo(m_Builder, "Wheel_center_g01", "Steel 01", Pose(0.0f, kMovementDepth, -40.0f));
        }();
        // Seven teeth in seven steps: the loop's end looks as its start.
        const float tooth = kTurn / 35.0f;
        for (int second = 0; second < 7; ++second)
        {
            const int at = second * 1000;
            SceneFileBuilder::AddFrame(*escape.mutable_object(), at + 80, Pose(0.0f, kMovementDepth, -40.0f, tooth * (second + 1)));
            SceneFileBuilder::AddFrame(*escape.mutable_object(), at + 1000, Pose(0.0f, kMovementDepth, -40.0f, tooth * (second + 1)));
        }

        ClockShapes anchor(36.0f);
        anchor.AddRing({0.0f, 0.0f}, 30.0f, 35.0f, 10, kPi - 0.6f, kPi + 0.6f);
        anchor.AddBar({0.0f, 0.0f}, {0.0f, -31.0f}, 4.0f);
        for (float side : {-0.6f, 0.6f})
            anchor.AddBar(ClockShapes::Polar({0.0f, 0.0f}, 34.0f, kPi + side), ClockShapes::Polar({0.0f, 0.0f}, 24.0f, kPi + side * 0.8f), 4.0f);
        anchor.AddDisc({0.0f, 0.0f}, 5.0f, 12);
        ScenePack::GeomObject& rocking = anchor.AddTo(m_Builder, "Wheel_center_g02", "Steel 01", Pose(0.0f, kMovementDepth - 3.0f, 2.0f));
        AddSwing(rocking, {0.0f, kMovementDepth - 3.0f, 2.0f}, -0.45f);

        if (!m_Full)
            return;
        ClockShapes globe(20.0f);
        globe.AddDisc({0.0f, 0.0f}, 20.0f, 32);
        globe.AddTo(m_Builder, "Globedisk01", "Globe 01", Pose(0.0f, kMovementDepth + 2.0f, 44.0f));
        ClockShapes frame(24.0f);
        frame.AddRing({0.0f, 0.0f}, 19.5f, 24.0f, 32);
        frame.AddTo(m_Builder, "Globe_frame01", "Wheel 01", Pose(0.0f, kMovementDepth + 1.0f, 44.0f));
        AddGlint("bb2_Lamp", "", {-11.0f, kMovementDepth - 1.0f, 58.0f}, 14.0f);
    }

    // Keys of a swing about the node's Y axis, one a sixteenth of a second,
    // the given share of the pendulum's angle.
    static void AddSwing(ScenePack::GeomObject& object, const std::array<float, 3>& at, float share)
    {
        for (int key = 1; key <= 7 * 16; ++key)
        {
            const float seconds = static_cast<float>(key) / 16.0f;
            const float angle = share * kSwingAmplitude * std::sin(kTurn * seconds);
            SceneFileBuilder::AddFrame(*object.mutable_object(), key * kCycleMs / (7 * 16), Pose(at[0], at[1], at[2], angle));
        }
    }

    void AddGlint(const std::string& name, const std::string& parent, const std::array<float, 3>& at, float size)
    {
        if (!m_Full)
            return;
        ClockShapes glint(size);
        glint.AddRectangle({-size, -size}, {size, size});
        glint.AddTo(m_Builder, name, "Glint 01", Pose(at[0], at[1], at[2]), parent);
    }

    // The pendulum hangs from its pivot behind the dial's lower edge.
    void AddPendulum()
    {
        ScenePack::GeomObject& pivot = m_Builder.AddNode("Dummy01", "", Pose(0.0f, kPendulumDepth, kPendulumPivot));
        AddSwing(pivot, {0.0f, kPendulumDepth, kPendulumPivot}, 1.0f);
        ClockShapes rod(kPendulumLength * 0.5f);
        rod.AddBar({0.0f, 4.0f}, {0.0f, -kPendulumLength + 20.0f}, 5.0f);
        rod.AddTo(m_Builder, "Pendulum_rod01", "Hand 01", Pose(0.0f, 0.0f, 0.0f), "Dummy01");
        ClockShapes bob(36.0f);
        bob.AddGear(36.0f, 48, 0, 1.0f);
        bob.AddDisc({0.0f, 0.0f}, 31.0f, 40);
        bob.AddTo(m_Builder, "Pendulum_bob01", "Wheel 01", Pose(0.0f, -1.0f, -kPendulumLength), "Dummy01");
        AddGlint("bb_Lamp", "Pendulum_bob01", {-12.0f, -2.0f, 12.0f}, 16.0f);
    }

    void AddDial()
    {
        ClockShapes dial(kDialRadius, 2);
        dial.AddRing({0.0f, 0.0f}, kDialOpening, kDialRadius, 96);
        dial.AddTo(m_Builder, "Dial01", "Dial 01", Pose(0.0f, kDialDepth, 0.0f));
        ClockShapes shadow(kDialRadius);
        shadow.AddRing({0.0f, 0.0f}, kDialOpening, kDialRadius, 96);
        shadow.AddTo(m_Builder, "Dial_shadow01", "Dial shad 01", Pose(6.0f, kPlateShadowDepth, -6.0f));
        for (int digit = 1; digit <= 12; ++digit)
        {
            const Point at = ClockShapes::Polar({0.0f, 0.0f}, kNumeralRadius, kTurn * static_cast<float>(digit) / 12.0f);
            ClockShapes numeral(kNumeralHalf);
            numeral.AddRectangle({-kNumeralHalf, -kNumeralHalf}, {kNumeralHalf, kNumeralHalf});
            numeral.AddTo(m_Builder, "Cifra" + Two(digit), "Cifra " + Two(digit), Pose(at[0], kDialDepth - 1.0f, at[1]));
            ClockShapes glow(kGlowHalf);
            glow.AddRectangle({-kGlowHalf, -kGlowHalf}, {kGlowHalf, kGlowHalf});
            glow.AddTo(m_Builder, "Cifra_glow" + Two(digit), "Cifra glow " + Two(digit),
                       Pose(at[0], kDialDepth - 0.5f, at[1]));
        }
    }

    // One hand and its shadow, both turning about the dial's centre.
    void AddHand(const std::string& name, const ClockShapes& shape, float depth, float shadowOffset)
    {
        shape.AddTo(m_Builder, name, "Hand 01", Pose(0.0f, depth, 0.0f));
        shape.AddTo(m_Builder, name + "shadow", "Arrow shad 01", Pose(shadowOffset, kHandShadowDepth, -shadowOffset));
    }

    void AddArborWheel(const std::string& name, const std::string& shadow, float radius, int teeth, float depth,
                       float shadowOffset)
    {
        ClockShapes wheel(radius);
        wheel.AddGear(radius, teeth, 4, radius * 0.18f);
        wheel.AddTo(m_Builder, name, "Wheel 01", Pose(0.0f, depth, 0.0f));
        ClockShapes disc(radius);
        disc.AddDisc({0.0f, 0.0f}, radius, 24);
        disc.AddTo(m_Builder, shadow, "Arrow shad 01", Pose(shadowOffset, kHandShadowDepth + 0.5f, -shadowOffset));
    }

    // The hands point at 12 o'clock in the file; the scene turns them.
    void AddHands()
    {
        ClockShapes hour(60.0f);
        hour.AddBar({0.0f, -14.0f}, {0.0f, 36.0f}, 7.0f);
        hour.AddConvex({{0.0f, 30.0f}, {-10.0f, 42.0f}, {0.0f, 58.0f}, {10.0f, 42.0f}});
        hour.AddDisc({0.0f, -14.0f}, 6.0f, 16);
        AddHand("Arrow_hour01", hour, -2.0f, 3.0f);
        AddArborWheel("Wheel_hourarrow01", "Wheel_hour_shad01", 13.0f, 20, -1.0f, 3.0f);

        ClockShapes minute(90.0f);
        minute.AddBar({0.0f, -20.0f}, {0.0f, 76.0f}, 4.5f);
        minute.AddConvex({{0.0f, 70.0f}, {-6.0f, 78.0f}, {0.0f, 92.0f}, {6.0f, 78.0f}});
        minute.AddDisc({0.0f, -20.0f}, 5.0f, 16);
        AddHand("Arrow_min01", minute, -5.0f, 4.0f);
        AddArborWheel("Wheel_minarrow01", "Wheel_minshad01", 9.0f, 14, -4.0f, 4.0f);

        ClockShapes second(100.0f);
        second.AddBar({0.0f, -28.0f}, {0.0f, 100.0f}, 1.8f);
        second.AddDisc({0.0f, -22.0f}, 5.5f, 16);
        second.AddRing({0.0f, 70.0f}, 3.0f, 5.0f, 16);
        AddHand("Arrow_sec01", second, -8.0f, 5.0f);
        AddArborWheel("Wheel_secarrow01", "Wheel_secshad01", 6.0f, 10, -7.0f, 5.0f);

        // The pin over the hands, and its occluder, which keeps every hand
        // from drawing over it whatever the order.
        ClockShapes pin(4.5f);
        pin.AddDisc({0.0f, 0.0f}, 4.5f, 16);
        pin.AddTo(m_Builder, "Pin_occ", "Pin occ 01", Pose(0.0f, -12.0f, 0.0f));
        pin.AddTo(m_Builder, "Pin01", "Steel 01", Pose(0.0f, -13.0f, 0.0f));

        if (m_Full)
        {
            QuadMesh box;
            box.AddBox({0.0f, 0.0f, 0.0f}, {400.0f, 90.0f, 320.0f});
            box.AddTo(m_Builder, "Boundbox01", "Boundbox 01", SceneFileBuilder::Translation(0.0f, 40.0f, -40.0f));
        }
    }

    bool m_Full;
    const Look& m_Look;
    SceneOptions m_Options;
    SceneFileBuilder m_Builder;
};

bool WriteTextures(const std::string& folder)
{
    using namespace ClockTextures;
    const Colour walnut = {0.36f, 0.22f, 0.13f};
    const Colour warmGold = {1.0f, 0.82f, 0.45f};
    const Colour coolWhite = {0.8f, 0.9f, 1.0f};
    bool written = WritePicture(folder, "wood.png", Wood(256, walnut)) &&
                   WritePicture(folder, "column.png", Column(64, 256, {0.55f, 0.35f, 0.2f})) &&
                   WritePicture(folder, "plate_gold.png", Plate(256, kGold)) &&
                   WritePicture(folder, "plate_silver.png", Plate(256, kSilver)) &&
                   WritePicture(folder, "wheel_gold.png", Wheel(128, kGold)) &&
                   WritePicture(folder, "wheel_silver.png", Wheel(128, kSilver)) &&
                   WritePicture(folder, "steel.png", Wheel(128, kBlueSteel)) &&
                   WritePicture(folder, "hand_gold.png", Hand(64, kGold)) &&
                   WritePicture(folder, "hand_blue.png", Hand(64, kBlueSteel)) &&
                   WritePicture(folder, "dial_blue.png", Dial(256, {0.05f, 0.09f, 0.25f}, warmGold, 78.0f / 110.0f, 1.0f)) &&
                   WritePicture(folder, "dial_black.png", Dial(256, {0.04f, 0.04f, 0.05f}, {0.85f, 0.87f, 0.9f}, 78.0f / 110.0f, 1.0f)) &&
                   WritePicture(folder, "dial_light.png", DialLight(64)) &&
                   WritePicture(folder, "numeral_gold.png", Flat(16, warmGold)) &&
                   WritePicture(folder, "numeral_white.png", Flat(16, coolWhite)) &&
                   WritePicture(folder, "glow_gold.png", Glow(64, {1.0f, 0.6f, 0.2f})) &&
                   WritePicture(folder, "glow_blue.png", Glow(64, {0.4f, 0.6f, 1.0f})) &&
                   WritePicture(folder, "shadow.png", Flat(16, {0.3f, 0.3f, 0.3f})) &&
                   WritePicture(folder, "globe.png", Globe(128)) && WritePicture(folder, "glint.png", Glint(64)) &&
                   WritePicture(folder, "boundbox.png", Flat(16, {1.0f, 0.0f, 1.0f}));
    for (int digit = 1; digit <= 12 && written; ++digit)
        written = WritePicture(folder, "numeral_" + Two(digit) + ".png", Numeral(64, digit, kNumeralHeight, false)) &&
                  WritePicture(folder, "numeral_glow_" + Two(digit) + ".png",
                               Numeral(64, digit, kNumeralHeight * kNumeralHalf / kGlowHalf, true));
    return written;
}

bool WriteSounds(const std::string& folder)
{
    const std::string sounds = folder + "/Sounds/";
    return KitSounds::Write(sounds, {{"bell.ogg", KitSound::Bell, kStrokeSeconds, 1, 0.12},
                                     {"music.ogg", KitSound::Chimes, kMelodySeconds, 1, 0.15},
                                     {"pendulum.ogg", KitSound::ClockTick, kTickSeconds, 0, kTickFileSeconds - kTickSeconds}});
}

// The seconds wheel steps with the tick; the wheels that mesh turn against
// each other as their teeth say; the glow drifts slowly.
bool WriteValues(const std::string& path)
{
    const float step = kPi / 30.0f;
    std::ofstream file(path, std::ios::trunc);
    const auto wheel = [&file](const char* name, float rotStep, float speed, bool smooth) {
        file << name << "RotStep " << rotStep << "\n"
             << name << "RotSpeed " << speed << "\n"
             << name << "RotSmooth " << (smooth ? 1 : 0) << "\n";
    };
    wheel("Wheel01", step, step, false);
    wheel("Wheel02", step * 36.0f / 24.0f, -step * 36.0f / 24.0f, false);
    wheel("Wheel03", 0.0f, 0.06f, true);
    wheel("WheelSmall03", 0.0f, -0.06f * 32.0f / 14.0f, true);
    wheel("Wheel04", 0.0f, -0.025f, true);
    wheel("Wheel05", 0.0f, 0.012f, true);
    wheel("Wheel06", 0.0f, 0.2f, true);
    wheel("Wheel07", 0.0f, -0.25f, true);
    wheel("Globedisk01", 0.0f, 0.03f, true);
    file << "TextureCifraGlowSpeedX 0.03\nTextureCifraGlowSpeedY 0.02\n"
         << "TextureCifraSpeedX 0\nTextureCifraSpeedY 0\n";
    return static_cast<bool>(file);
}
}

const char* SceneFileOf(Variant variant)
{
    switch (variant)
    {
    case Variant::Gold:
        return "clock.sss";
    case Variant::Silver:
        return "clock_silver.sss";
    default:
        return "clocklite.sss";
    }
}

bool WriteScene(const std::string& path, Variant variant, const SceneOptions& options)
{
    return ClockScene(variant, options).Write(path);
}

bool Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    for (Variant variant : {Variant::Gold, Variant::Silver, Variant::Lite})
    {
        if (!WriteScene(folder + "/" + SceneFileOf(variant), variant))
            return false;
    }
    return WriteValues(folder + "/values.txt") && WriteTextures(folder) && WriteSounds(folder);
}
}
