#include "ChronelleKitWriter.h"

#include "ClockNames.h"
#include "ClockShapes.h"
#include <KitSounds.h>
#include "ClockTextures.h"

#include <ImageFiles.h>
#include <SceneFileBuilder.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ChronelleKit
{
namespace
{
using Matrix = SceneFileBuilder::Matrix;
using Point = ClockShapes::Point;
using ClockTextures::Colour;
using Facing = ClockShapes::Facing;

const float kTurn = 6.2831853f;
// Heights (Z) of the layers, low to high: everything under the water lies on the bed.
const float kBed = -6.0f;
const float kCase = 0.0f;
const float kDial = 1.0f;
const float kDateWindow = 1.4f;
const float kHandShadow = 1.8f;
const float kHands = 3.0f;
const float kGlass = 8.0f;
const float kWater = 40.0f;
const float kSprigs = 60.0f;
// The water's rectangle (32:9, as the underwater camera sees it) and its grid.
const float kWaterHalfWidth = 320.0f;
const float kWaterHalfHeight = 90.0f;
const int kWaterColumns = 256;
const int kWaterRows = 72;
const float kCaseRadius = 80.0f;
const float kDialRadius = 70.0f;
const Point kDateAt = {44.0f, 0.0f};
// The date and weekday pictures in pixels, and the half width of their figures.
const int kNumberWidth = 64;
const int kNumberHeight = 40;
const float kFigureHalfWidth = 9.0f;
const Point kDayAt = {0.0f, -42.0f};
const Point kPendantAt = {-122.0f, -22.0f};
const float kLeafStartX = -400.0f;

Matrix At(float x, float y, float z)
{
    return SceneFileBuilder::Translation(x, y, z);
}

// A node whose local Y points down into the bed and whose local Z points to
// 12 o'clock: a shape drawn facing the front lies face up, and a turn about
// its Y axis runs clockwise as the camera above sees it (the hands).
Matrix FaceUp(float x, float y, float z)
{
    Matrix matrix = At(x, y, z);
    matrix[5] = 0.0f;
    matrix[6] = -1.0f;
    matrix[9] = 1.0f;
    matrix[10] = 0.0f;
    return matrix;
}

using ClockNames::Two;

struct Look
{
    const char* metal;
    const char* hand;
    const char* dial;
};
const Look kGoldLook = {"gold.png", "hand_gold.png", "dial_cream.png"};
const Look kSilverLook = {"silver.png", "hand_blue.png", "dial_white.png"};

class WatchScene
{
public:
    explicit WatchScene(bool silver) : m_Look(silver ? kSilverLook : kGoldLook) {}

    bool Write(const std::string& path, const std::vector<std::string>& extraNodes)
    {
        for (const std::string& node : extraNodes)
            m_Builder.AddNode(node, "", At(0.0f, 0.0f, 0.0f));
        AddMaterials();
        AddBed();
        AddWatch();
        AddDateWindows();
        AddHands();
        AddPendant();
        AddLeaves();
        AddSprigs();
        AddWaterAndCameras();
        return m_Builder.Write(path);
    }

private:
    void Material(const std::string& name, const std::string& type, const std::string& texture)
    {
        m_Builder.AddMaterial(name, {{type, {texture}}});
    }

    // The scene's materials write no depth: the watch's parts are see-through
    // layers, which the cameras above draw from the bed up.
    void AddMaterials()
    {
        Material("Stone 01", "Diffuse", "stone.png");
        Material("Bed light #12", "Diffuse", "bed_light.png");
        Material("Case 01", "DiffuseAlpha", m_Look.metal);
        Material("Dial 01", "DiffuseAlpha", m_Look.dial);
        Material("Marks 01", "DiffuseAlpha", m_Look.metal);
        Material("Hand 01", "DiffuseAlpha", m_Look.hand);
        Material("Hand shadow 01", "Diffuse", "shadow.png");
        Material("Window 01", "DiffuseAlpha", "window.png");
        Material("Glass 01", "DiffuseAlpha", "glass.png");
        Material("Specular 01", "Diffuse", "specular.png");
        Material("Pendant 01", "DiffuseAlpha", m_Look.metal);
        Material("Photo 01", "DiffuseAlpha", "photo.png");
        Material("Photo_blink 01", "DiffuseAlpha", "glint.png");
        Material("Leaf 01", "DiffuseAlpha", "leaf.png");
        Material("Leaf shadow 01", "Diffuse", "shadow.png");
        Material("Sprig 01", "DiffuseAlpha", "sprig.png");
        for (int day = 1; day <= 31; ++day)
            Material("Cifra " + Two(day), "DiffuseAlpha", "cifra_" + Two(day) + ".png");
        for (int weekday = 1; weekday <= 7; ++weekday)
            Material("Day " + Two(weekday), "DiffuseAlpha", "day_" + Two(weekday) + ".png");
    }

    void Shape(const ClockShapes& shape, const std::string& name, const std::string& material, const Matrix& pose,
               const std::string& parent = std::string())
    {
        shape.AddTo(m_Builder, name, material, pose, parent);
    }

    void AddBed()
    {
        ClockShapes bed(120.0f, 1, Facing::Up);
        bed.AddRectangle({-kWaterHalfWidth - 40.0f, -kWaterHalfHeight - 40.0f},
                         {kWaterHalfWidth + 40.0f, kWaterHalfHeight + 40.0f});
        Shape(bed, "ground01", "Stone 01", At(0, 0, kBed));
        // The light falls from the top left and fades towards the edges.
        ClockShapes light(kWaterHalfWidth + 40.0f, 1, Facing::Up);
        light.AddRectangle({-kWaterHalfWidth - 40.0f, -kWaterHalfWidth - 40.0f},
                           {kWaterHalfWidth + 40.0f, kWaterHalfWidth + 40.0f});
        Shape(light, "ground_light01", "Bed light #12", At(0, 0, kBed + 0.5f));
    }

    void AddWatch()
    {
        ClockShapes body(kCaseRadius, 1, Facing::Up);
        body.AddRing({0.0f, 0.0f}, kDialRadius - 1.0f, kCaseRadius, 64);
        body.AddRectangle({-7.0f, kCaseRadius - 2.0f}, {7.0f, kCaseRadius + 10.0f});
        body.AddDisc({0.0f, kCaseRadius + 15.0f}, 9.0f, 16);
        body.AddRing({0.0f, kCaseRadius + 30.0f}, 7.0f, 12.0f, 20);
        Shape(body, "ground_case01", "Case 01", At(0, 0, kCase));
        ClockShapes face(kDialRadius, 1, Facing::Up);
        face.AddDisc({0.0f, 0.0f}, kDialRadius, 48);
        Shape(face, "ground_dial01", "Dial 01", At(0, 0, kDial));
        ClockShapes marks(kDialRadius, 1, Facing::Up);
        for (int hour = 0; hour < 12; ++hour)
        {
            const float angle = kTurn * hour / 12.0f;
            const float inner = hour % 3 == 0 ? 52.0f : 58.0f;
            if (hour == 3 || hour == 6)
                continue; // the date and weekday windows stand there
            marks.AddBar(ClockShapes::Polar({0, 0}, inner, angle), ClockShapes::Polar({0, 0}, 66.0f, angle),
                         hour % 3 == 0 ? 5.0f : 3.0f);
        }
        Shape(marks, "ground_marks01", "Marks 01", At(0, 0, kDial + 0.2f));
        ClockShapes glass(kDialRadius, 1, Facing::Up);
        glass.AddDisc({0.0f, 0.0f}, kDialRadius, 48);
        Shape(glass, "Glass01", "Glass 01", At(0, 0, kGlass));
        ClockShapes highlight(20.0f, 1, Facing::Up);
        highlight.AddConvex({{-30.0f, 38.0f}, {-40.0f, 24.0f}, {-20.0f, 44.0f}, {-6.0f, 50.0f}});
        Shape(highlight, "Specular01", "Specular 01", At(0, 0, kGlass + 0.2f));
    }

    void AddDateWindows()
    {
        const auto window = [this](const std::string& name, const Point& at, float halfWidth) {
            ClockShapes frame(halfWidth, 1, Facing::Up);
            frame.AddRectangle({-halfWidth, -7.0f}, {halfWidth, 7.0f});
            Shape(frame, name, "Window 01", At(at[0], at[1], kDateWindow - 0.2f));
        };
        window("ground_datewindow01", kDateAt, 10.0f);
        window("ground_daywindow01", kDayAt, 10.0f);
        // A figure shows its whole picture, undistorted: the rectangle has the
        // picture's proportions and the picture spans it.
        const auto figure = [this](const std::string& name, const std::string& material, const Point& at) {
            const float halfHeight = kFigureHalfWidth * kNumberHeight / kNumberWidth;
            ClockShapes number(kFigureHalfWidth, halfHeight, 1, Facing::Up);
            number.AddRectangle({-kFigureHalfWidth, -halfHeight}, {kFigureHalfWidth, halfHeight});
            Shape(number, name, material, At(at[0], at[1], kDateWindow));
        };
        for (int day = 1; day <= 31; ++day)
            figure("Cifra_" + Two(day), "Cifra " + Two(day), kDateAt);
        for (int weekday = 1; weekday <= 7; ++weekday)
            figure("Day_" + Two(weekday), "Day " + Two(weekday), kDayAt);
    }

    // A hand pointing at 12 from the centre with a short tail, and its
    // shadow (a hand of the same kind, so it turns along).
    void Hand(const std::string& name, float length, float width, float depth)
    {
        ClockShapes hand(length, 1, Facing::Front);
        hand.AddConvex({{-width * 0.5f, -length * 0.2f},
                        {-width * 0.5f, length * 0.8f},
                        {0.0f, length},
                        {width * 0.5f, length * 0.8f},
                        {width * 0.5f, -length * 0.2f}});
        hand.AddDisc({0.0f, 0.0f}, width * 0.9f, 12);
        Shape(hand, name, "Hand 01", FaceUp(0, 0, depth));
        Shape(hand, name + "_shadow", "Hand shadow 01", FaceUp(2.5f, -2.5f, kHandShadow));
    }

    void AddHands()
    {
        Hand("Arrow_hour01", 40.0f, 6.0f, kHands);
        Hand("Arrow_min01", 60.0f, 4.0f, kHands + 0.3f);
        Hand("Arrow_sec01", 64.0f, 1.4f, kHands + 0.6f);
    }

    void AddPendant()
    {
        ClockShapes pendant(40.0f, 1, Facing::Up);
        pendant.AddDisc({0.0f, 0.0f}, 34.0f, 32);
        pendant.AddRing({0.0f, 40.0f}, 4.0f, 7.0f, 16);
        Shape(pendant, "Pendant01", "Pendant 01", At(kPendantAt[0], kPendantAt[1], kCase));
        ClockShapes photo(28.0f, 1, Facing::Up);
        photo.AddDisc({0.0f, 0.0f}, 28.0f, 32);
        Shape(photo, "Photo01", "Photo 01", At(kPendantAt[0], kPendantAt[1], kCase + 0.5f));
        ClockShapes glint(14.0f, 1, Facing::Up);
        glint.AddRectangle({-14.0f, -14.0f}, {14.0f, 14.0f});
        Shape(glint, "Photo_blink01", "Photo_blink 01", At(kPendantAt[0] + 12.0f, kPendantAt[1] + 12.0f, kCase + 1.0f));
        // The chain from the pendant's ring to the watch's bow.
        ClockShapes chain(6.0f, 1, Facing::Up);
        for (int link = 0; link < 12; ++link)
        {
            const float share = (link + 0.5f) / 12.0f;
            const float x = kPendantAt[0] + (0.0f - kPendantAt[0]) * share;
            const float y = kPendantAt[1] + 40.0f + (kCaseRadius + 30.0f - kPendantAt[1] - 40.0f) * share -
                            30.0f * std::sin(share * 3.14159f);
            chain.AddRing({x, y}, 2.5f, 5.0f, 10);
        }
        Shape(chain, "ground_chain01", "Pendant 01", At(0, 0, kCase));
    }

    // Three leaves at the start of their path, out of sight; each hangs
    // under its carrier with its shadow on the dial below the water.
    void AddLeaves()
    {
        for (int leaf = 1; leaf <= 3; ++leaf)
        {
            const std::string carrier = "listik_carrier" + std::to_string(leaf);
            m_Builder.AddNode(carrier, "", At(kLeafStartX, 60.0f - 40.0f * leaf, 0.0f));
            const float length = 14.0f + 3.0f * leaf;
            ClockShapes shape(length, 1, Facing::Up);
            shape.AddConvex({{0.0f, -length},
                             {length * 0.35f, -length * 0.45f},
                             {length * 0.42f, length * 0.1f},
                             {length * 0.2f, length * 0.7f},
                             {0.0f, length},
                             {-length * 0.2f, length * 0.7f},
                             {-length * 0.42f, length * 0.1f},
                             {-length * 0.35f, -length * 0.45f}});
            shape.AddBar({0.0f, -length}, {0.0f, -length - 6.0f}, 1.2f);
            Shape(shape, "listik_" + std::to_string(leaf), "Leaf 01", At(0, 0, 2.0f), carrier);
            Shape(shape, "listik_shadow" + std::to_string(leaf), "Leaf shadow 01", At(6.0f, -6.0f, kBed + 1.0f - kWater),
                  carrier);
        }
        m_Builder.AddNode("Dummy_path01", "", At(kLeafStartX, 30.0f, 0.0f));
        m_Builder.AddNode("Dummy_path02", "", At(-kLeafStartX, -40.0f, 0.0f));
    }

    // A twig with leaves along it, from its base at the node, turned
    // (radians, anticlockwise seen from above) from pointing at +Y.
    void Sprig(const std::string& name, float x, float y, float turn)
    {
        ClockShapes sprig(60.0f, 1, Facing::Up);
        const float length = 110.0f;
        sprig.AddBar({0.0f, 0.0f}, {0.0f, length}, 3.0f);
        for (int pair = 0; pair < 5; ++pair)
        {
            const float along = 20.0f + pair * 19.0f;
            for (float side : {-1.0f, 1.0f})
            {
                const Point base = {0.0f, along};
                const Point tip = {side * 26.0f, along + 16.0f};
                sprig.AddConvex({base, {side * 10.0f, along - 4.0f}, tip, {side * 6.0f, along + 12.0f}});
            }
        }
        sprig.AddConvex({{0.0f, length}, {6.0f, length + 8.0f}, {0.0f, length + 24.0f}, {-6.0f, length + 8.0f}});
        Matrix pose = At(x, y, kSprigs);
        pose[0] = std::cos(turn);
        pose[1] = std::sin(turn);
        pose[4] = -std::sin(turn);
        pose[5] = std::cos(turn);
        Shape(sprig, name, "Sprig 01", pose);
    }

    void AddSprigs()
    {
        Sprig("vetka_01", -250.0f, 95.0f, -1.93f);
        Sprig("vetka_02", 250.0f, -95.0f, 1.21f);
    }

    void AddWaterAndCameras()
    {
        // Rows run from the first corner down to the second.
        m_Builder.AddNode("Dummy01", "", At(-kWaterHalfWidth, kWaterHalfHeight, kWater));
        m_Builder.AddNode("Dummy02", "", At(kWaterHalfWidth, -kWaterHalfHeight, kWater));
        // Both look straight down (their frames are the world's), the main one at a 16:9 part of the water.
        m_Builder.AddCamera("Camera01", "", At(0.0f, 0.0f, 300.0f),
                            SceneFileBuilder::Perspective(0.62f, 16.0f / 9.0f, 10.0f, 2000.0f));
        m_Builder.AddCamera("Camera01_rt", "", At(0.0f, 0.0f, 300.0f),
                            SceneFileBuilder::Orthographic(2.0f * kWaterHalfWidth, 2.0f * kWaterHalfHeight, 10.0f,
                                                           2000.0f));
    }

    Look m_Look;
    SceneFileBuilder m_Builder;
};

// A number in white seven-segment figures on a transparent ground, from the strip of the ten digits.
RgbaImage Number(int number, const Colour& colour)
{
    const int cell = 24;
    const RgbaImage strip = ClockTextures::DigitStrip(cell * 10, kNumberHeight, 0.16f, 0.0f, 0.0f);
    const std::string digits = std::to_string(number);
    RgbaImage picture = BlankImage(kNumberWidth, kNumberHeight, 0);
    const int start = (kNumberWidth - cell * static_cast<int>(digits.size())) / 2;
    for (std::size_t d = 0; d < digits.size(); ++d)
    {
        const int source = (digits[d] - '0') * cell;
        for (int y = 0; y < kNumberHeight; ++y)
        {
            for (int x = 0; x < cell; ++x)
            {
                const float alpha = strip.pixels[(y * strip.width + source + x) * 4 + 3] / 255.0f;
                PutPixel(picture, start + static_cast<int>(d) * cell + x, y, colour[0], colour[1], colour[2], alpha);
            }
        }
    }
    return picture;
}

// The default picture of the pendant: a sunny hill under a blue sky.
RgbaImage Landscape(int size)
{
    RgbaImage picture = BlankImage(size, size, 255);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            const float hill = 0.62f + 0.08f * std::sin(u * 5.0f);
            const float sun = std::hypot(u - 0.7f, v - 0.28f);
            if (v > hill)
                PutPixel(picture, x, y, 0.25f + 0.2f * (v - hill), 0.55f - 0.2f * (v - hill), 0.2f);
            else if (sun < 0.1f)
                PutPixel(picture, x, y, 1.0f, 0.9f, 0.4f);
            else
                PutPixel(picture, x, y, 0.45f + 0.4f * v, 0.65f + 0.3f * v, 0.95f);
        }
    }
    return picture;
}

// A leaf's or a sprig's green, lighter along its middle.
RgbaImage Foliage(int size, const Colour& colour)
{
    RgbaImage picture = BlankImage(size, size, 255);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float middle = 1.0f - std::fabs(2.0f * x / size - 1.0f);
            const float vein = std::fabs(x - size / 2) < size / 32 + 1 ? 0.25f : 0.0f;
            PutPixel(picture, x, y, colour[0] * (0.7f + 0.4f * middle) + vein, colour[1] * (0.7f + 0.4f * middle) + vein,
                     colour[2] * (0.7f + 0.4f * middle) + vein);
        }
    }
    return picture;
}

bool WriteTextures(const std::string& folder)
{
    using namespace ClockTextures;
    const Colour dark = {0.12f, 0.1f, 0.08f};
    RgbaImage glass = Flat(16, {0.8f, 0.9f, 1.0f});
    for (std::size_t i = 3; i < glass.pixels.size(); i += 4)
        glass.pixels[i] = 30;
    bool written = WritePicture(folder, "stone.png", Wood(256, {0.42f, 0.45f, 0.42f})) &&
                   WritePicture(folder, "bed_light.png", DialLight(64)) &&
                   WritePicture(folder, "gold.png", Wheel(128, kGold)) &&
                   WritePicture(folder, "silver.png", Wheel(128, kSilver)) &&
                   WritePicture(folder, "hand_gold.png", Hand(64, kGold)) &&
                   WritePicture(folder, "hand_blue.png", Hand(64, kBlueSteel)) &&
                   WritePicture(folder, "dial_cream.png", Dial(256, {0.95f, 0.91f, 0.8f}, dark, 0.0f, 0.97f)) &&
                   WritePicture(folder, "dial_white.png", Dial(256, {0.93f, 0.94f, 0.96f}, dark, 0.0f, 0.97f)) &&
                   WritePicture(folder, "shadow.png", Flat(16, {0.55f, 0.55f, 0.55f})) &&
                   WritePicture(folder, "window.png", Flat(16, {0.98f, 0.98f, 0.96f})) &&
                   WritePicture(folder, "glass.png", glass) &&
                   WritePicture(folder, "specular.png", Flat(16, {0.35f, 0.35f, 0.38f})) &&
                   WritePicture(folder, "photo.png", Landscape(128)) &&
                   WritePicture(folder, "glint.png", Glint(64)) &&
                   WritePicture(folder, "leaf.png", Foliage(64, {0.85f, 0.55f, 0.15f})) &&
                   WritePicture(folder, "sprig.png", Foliage(64, {0.25f, 0.55f, 0.2f}));
    for (int day = 1; written && day <= 31; ++day)
        written = WritePicture(folder, "cifra_" + Two(day) + ".png", Number(day, {0.1f, 0.1f, 0.1f}));
    // The weekday as its number, Sunday 1 in red.
    for (int weekday = 1; written && weekday <= 7; ++weekday)
        written = WritePicture(folder, "day_" + Two(weekday) + ".png",
                               Number(weekday, weekday == 1 ? Colour{0.75f, 0.1f, 0.1f} : Colour{0.1f, 0.1f, 0.1f}));
    return written;
}

bool WriteSounds(const std::string& folder)
{
    std::vector<KitSoundFile> sounds = {{"birds01.ogg", KitSound::Bird, 0.5, 1, 0.9},
                                        {"tick.ogg", KitSound::ClockTick, 0.03, 0, 0.97},
                                        {"water01.ogg", KitSound::Brook, 3.0}};
    for (int drop = 1; drop <= 8; ++drop)
        sounds.push_back({"wave" + Two(drop) + ".ogg", KitSound::WaterDrop, 0.22});
    return KitSounds::Write(folder + "/Sounds", sounds);
}

bool WriteValues(const std::string& folder)
{
    std::ofstream values(folder + "/values.txt", std::ios::trunc);
    values << "WaterWidth2 " << kWaterColumns << "\nWaterHeight2 " << kWaterRows << "\nWaterVis2 0.01\n"
           << "WaterWaveGen1MinSize2 0.004\nWaterWaveGen1MaxSize2 0.02\nWaterWaveGen1MinTime2 0.4\n"
           << "WaterWaveGen1MaxTime2 1.5\nWaterWaveGen2MinSize2 0.001\nWaterWaveGen2MaxSize2 0.004\n"
           << "WaterWaveGen2MinTime2 0.1\nWaterWaveGen2MaxTime2 0.5\n"
           << "LeafAlpha 255\nLeafTimeMin 1\nLeafTimeMax 4\nLeafSpeedMin 0.8\nLeafSpeedMax 1.4\n"
           << "LeafNoisePosScale 1\nLeafNoisePosFrequency 0.3\nLeafNoisePosSeed 1\nLeafNoisePosAmplitudeX 8\n"
           << "LeafNoisePosAmplitudeY 8\nLeafNoisePosAmplitudeZ 1\nLeafNoisePosUseDistanceFactor 0\n"
           << "LeafNoiseAngleScale 1\nLeafNoiseAngleFrequency 0.05\nLeafNoiseAngleSeed 2\n"
           << "LeafNoiseAngleAmplitudeX 1\nLeafNoiseAngleAmplitudeY 1\nLeafNoiseAngleAmplitudeZ 0.5\n"
           << "LeafNoiseAngleUseDistanceFactor 0\nLeafNoiseStartPosX 0\nLeafNoiseStartPosY 30\n"
           << "LeafNoiseEndPosX 0\nLeafNoiseEndPosY 30\n"
           << "VetkaNoiseRotFreq 0.5\nVetkaNoiseRotScale 0.0005\nVetkaNoiseRotStrengthX 0\n"
           << "VetkaNoiseRotStrengthY 0\nVetkaNoiseRotStrengthZ 0.06\n";
    return static_cast<bool>(values);
}

// Rings spreading from two drops that fell just before the scene starts.
bool WriteWaterState(const std::string& folder)
{
    WaterState state;
    state.columns = kWaterColumns;
    state.rows = kWaterRows;
    state.left = -kWaterHalfWidth;
    state.top = kWaterHalfHeight;
    state.right = kWaterHalfWidth;
    state.bottom = -kWaterHalfHeight;
    state.height = kWater;
    for (int row = 0; row < kWaterRows; ++row)
    {
        for (int column = 0; column < kWaterColumns; ++column)
        {
            const float a = std::hypot(column - 100.0f, row - 30.0f);
            const float b = std::hypot(column - 170.0f, row - 45.0f);
            const auto ring = [](float distance, float phase) {
                return 0.00015f * std::sin(distance * 0.5f + phase) * std::exp(-distance / 25.0f);
            };
            state.heightsA.push_back(ring(a, 0.0f) + ring(b, 1.0f));
            state.heightsB.push_back(ring(a, 0.3f) + ring(b, 1.3f));
        }
    }
    const std::vector<uint8_t> bytes = WaterStateBytes(state);
    std::ofstream file(folder + "/waterclock256x72.dat", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

template <typename T>
void Append(std::vector<uint8_t>& bytes, T value)
{
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}
}

std::vector<uint8_t> WaterStateBytes(const WaterState& state)
{
    std::vector<uint8_t> bytes;
    Append<uint32_t>(bytes, 0xFFEEFFEE);
    Append<uint32_t>(bytes, 1);
    Append<uint16_t>(bytes, static_cast<uint16_t>(state.columns));
    Append<uint16_t>(bytes, static_cast<uint16_t>(state.rows));
    bytes.push_back(state.selector);
    bytes.resize(132, 0);
    const float stepX = (state.right - state.left) / static_cast<float>(state.columns - 1);
    const float stepY = (state.bottom - state.top) / static_cast<float>(state.rows - 1);
    const float restNormal = -4.0f / static_cast<float>(state.columns - 1);
    for (int column = 0; column < state.columns - 1; ++column)
    {
        for (int row = 0; row < state.rows - 1; ++row)
        {
            const int i = row * state.columns + column;
            for (float value : {state.heightsA[i], state.heightsB[i], state.left + column * stepX,
                                state.top + row * stepY, state.height, 0.0f, 0.0f, restNormal})
                Append<float>(bytes, value);
        }
    }
    return bytes;
}

bool WriteScene(const std::string& path, bool silver, const std::vector<std::string>& extraNodes)
{
    return WatchScene(silver).Write(path, extraNodes);
}

bool Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteScene(folder + "/thechronelle01.sss", false) && WriteScene(folder + "/thechronelle01_silver.sss", true) &&
           WriteValues(folder) && WriteWaterState(folder) && WriteTextures(folder) && WriteSounds(folder);
}
}
