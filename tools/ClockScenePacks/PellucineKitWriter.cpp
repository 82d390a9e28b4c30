#include "PellucineKitWriter.h"

#include "ClockShapes.h"
#include <KitSounds.h>
#include "ClockTextures.h"
#include "SevenSegments.h"

#include <DotLetters.h>
#include <ImageFiles.h>
#include <MeshBytesWriter.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace PellucineKit
{
namespace
{
using Matrix = SceneFileBuilder::Matrix;
using ClockTextures::Colour;

const float kPi = 3.14159265f;
// The three blocks stand side by side: hour, minute, second.
const char* const kUnits[] = {"hour", "min", "sec"};
const float kBlockX[] = {-130.0f, 0.0f, 130.0f};
// A digit cell's half size; the tens and ones digits stand this far from the block's centre.
const float kDigitHalfWidth = 19.0f;
const float kDigitHalfHeight = 32.0f;
const float kDigitOffset = 23.0f;
// The colon stands at the minute block's left edge, between hours and minutes.
const float kColonX = -62.0f;
// A flap turns in this many seconds.
const float kFlapSeconds = 0.4f;

// A quad's texture window: u from left to right, v at its top and bottom edge.
struct Window
{
    float u0 = 0.0f;
    float u1 = 1.0f;
    float vTop = 0.0f;
    float vBottom = 1.0f;
};

// One cell of a strip of ten digits.
const Window kDigitCell = {0.0f, 0.1f, 0.0f, 1.0f};

Matrix RotationX(float angle, float x, float y, float z)
{
    Matrix matrix = SceneFileBuilder::Translation(x, y, z);
    matrix[5] = std::cos(angle);
    matrix[6] = std::sin(angle);
    matrix[9] = -std::sin(angle);
    matrix[10] = std::cos(angle);
    return matrix;
}

// A material of the kit: one texture on the glyph programs, tinted.
struct MaterialSpec
{
    std::string name;
    std::string texture;
    float r, g, b, a;
    // "add", "alpha" or "" (opaque).
    std::string blend;
    // The self-illumination that marks read as their full colour.
    bool emissive = false;
    // A screen: white self-illumination, which its program multiplies in
    // (the desk tunes the screen's brightness through it).
    bool screen = false;
};

std::string MaterialScript(const MaterialSpec& spec)
{
    std::ostringstream text;
    text << "material \"" << spec.name << "\"\n{\n    technique\n    {\n        pass\n        {\n"
         << "            lighting off\n"
         << "            diffuse " << spec.r << " " << spec.g << " " << spec.b << " " << spec.a << "\n";
    if (spec.emissive)
        text << "            emissive " << spec.r << " " << spec.g << " " << spec.b << "\n";
    if (spec.screen)
        text << "            emissive 1 1 1\n";
    if (spec.blend == "add")
        text << "            scene_blend src_alpha one\n            depth_write off\n";
    else if (spec.blend == "alpha")
        text << "            scene_blend alpha_blend\n            depth_write off\n";
    text << "            cull_hardware anticlockwise\n"
         << "            vertex_program_ref Pellucine/GlyphVertex\n            {\n            }\n"
         << "            fragment_program_ref " << (spec.screen ? "Pellucine/ScreenFragment" : "Pellucine/GlyphFragment")
         << "\n            {\n            }\n"
         << "            texture_unit Diffuse\n            {\n"
         << "                texture " << spec.texture << "\n"
         << "            }\n        }\n    }\n}\n\n";
    return text.str();
}

const std::vector<MaterialSpec>& Materials()
{
    static const std::vector<MaterialSpec> materials = {
        {"LED_dial 01", "digits_led.png", 1.0f, 0.1f, 0.06f, 1.0f, "add"},
        {"LED_am 01", "mark_am.png", 1.0f, 0.1f, 0.06f, 1.0f, "add"},
        {"LED_pm 01", "mark_pm.png", 1.0f, 0.1f, 0.06f, 1.0f, "add"},
        {"LED_dot 01", "colon.png", 1.0f, 0.1f, 0.06f, 1.0f, "add"},
        {"LED_case 01", "case_led.png", 1.0f, 1.0f, 1.0f, 1.0f, ""},
        {"LCD_dial 01", "digits_lcd.png", 0.07f, 0.09f, 0.07f, 0.92f, "alpha"},
        {"LCD_am 01", "mark_am.png", 0.07f, 0.09f, 0.07f, 0.92f, "alpha"},
        {"LCD_pm 01", "mark_pm.png", 0.07f, 0.09f, 0.07f, 0.92f, "alpha"},
        {"LCD_dot 01", "colon.png", 0.07f, 0.09f, 0.07f, 0.92f, "alpha"},
        {"LCD_glass 01", "case_lcd.png", 1.0f, 1.0f, 1.0f, 1.0f, ""},
        {"TFT_dial 01", "digits_tft.png", 0.55f, 0.9f, 1.0f, 1.0f, "alpha", false, true},
        {"TFT_am_pm 01", "mark_am.png", 0.55f, 0.9f, 1.0f, 1.0f, "alpha", false, true},
        {"TFT_am_pm 02", "mark_pm.png", 0.55f, 0.9f, 1.0f, 1.0f, "alpha", false, true},
        {"TFT_dot 01", "colon.png", 0.55f, 0.9f, 1.0f, 1.0f, "alpha", false, true},
        {"TFT_screen 01", "case_tft.png", 1.0f, 1.0f, 1.0f, 1.0f, ""},
        {"scope_left 01", "digits_scope.png", 0.35f, 1.0f, 0.45f, 1.0f, "add"},
        {"scope_right 01", "digits_scope.png", 0.35f, 1.0f, 0.45f, 1.0f, "add"},
        {"Scope_am 01", "mark_am.png", 0.35f, 1.0f, 0.45f, 1.0f, "add", true},
        {"Scope_pm 01", "mark_pm.png", 0.35f, 1.0f, 0.45f, 1.0f, "add", true},
        {"Scope_dot 01", "colon.png", 0.35f, 1.0f, 0.45f, 1.0f, "add", true},
        {"Scope_screen 01", "screen_scope.png", 1.0f, 1.0f, 1.0f, 1.0f, ""},
        {"Scope_case 01", "case_scope.png", 1.0f, 1.0f, 1.0f, 1.0f, ""},
        {"Tube 01", "white.png", 1.0f, 0.55f, 0.12f, 1.0f, "add"},
        {"Tube_nb 01", "tube_wire.png", 0.3f, 0.3f, 0.3f, 1.0f, "add"},
        {"Tube_am 01", "mark_am.png", 1.0f, 0.55f, 0.12f, 1.0f, "add", true},
        {"Tube_pm 01", "mark_pm.png", 1.0f, 0.55f, 0.12f, 1.0f, "add", true},
        {"Tube_base 01", "case_tube.png", 1.0f, 1.0f, 1.0f, 1.0f, ""},
        {"Flip_digits 01", "digits_flip.png", 1.0f, 1.0f, 1.0f, 1.0f, ""},
        {"Flip_digits 02", "digits_flip_lead.png", 1.0f, 1.0f, 1.0f, 1.0f, ""},
        {"Flip_ampm 01", "marks_flip.png", 1.0f, 1.0f, 1.0f, 1.0f, ""},
        {"Flip_frame 01", "case_flip.png", 1.0f, 1.0f, 1.0f, 1.0f, ""},
    };
    return materials;
}

// Builds one face's scene file.
class FaceScene
{
public:
    explicit FaceScene(const std::string& kind)
        : m_Kind(kind)
    {
    }

    bool Write(const std::string& path)
    {
        // The scene's own materials, which the desk rebuilds as glass.
        if (m_Kind == "Tube")
        {
            for (const char* glass : {"Glass bulb 01", "Glass cover 01"})
                m_Builder.AddMaterial(glass, {{"Diffuse", {"white.png"}}});
        }
        for (int unit = 0; unit < 3; ++unit)
            AddBlock(unit);
        return m_Builder.Write(path);
    }

private:
    std::string BlockName(int unit) const { return "Dummy_" + std::string(kUnits[unit]) + "_" + m_Kind + "01"; }

    // A quad in the node's XZ plane from (x0, z0) to (x1, z1), facing -Y (or
    // +Y, seen from behind), with the texture window on it.
    ScenePack::GeomObject& Quad(const std::string& name, const std::string& material, const std::string& parent,
                                const Matrix& matrix, float x0, float z0, float x1, float z1,
                                const Window& window = Window(), bool facingBack = false)
    {
        const float normalY = facingBack ? 1.0f : -1.0f;
        std::vector<WriterVertex> vertices(4);
        const float corners[4][4] = {{x0, z1, window.u0, window.vTop},
                                     {x1, z1, window.u1, window.vTop},
                                     {x1, z0, window.u1, window.vBottom},
                                     {x0, z0, window.u0, window.vBottom}};
        for (size_t i = 0; i < 4; ++i)
        {
            vertices[i].position = {corners[i][0], 0.0f, corners[i][1]};
            vertices[i].normal = {0.0f, normalY, 0.0f};
            vertices[i].textureSets = {{corners[i][2], corners[i][3]}};
        }
        // Clockwise as seen from the side the quad faces.
        const std::vector<uint32_t> indices =
            facingBack ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
        ScenePack::GeomObject& object = m_Builder.AddNode(name, parent, matrix);
        MeshBytesWriter::AddMeshFrame(object, 0, material, QuadMesh::kVertexFormat, vertices, indices);
        return object;
    }

    // A quad of the half size around (x, z), depth y.
    ScenePack::GeomObject& Centred(const std::string& name, const std::string& material, const std::string& parent,
                                   float x, float y, float z, float halfWidth, float halfHeight,
                                   const Window& window = Window())
    {
        return Quad(name, material, parent, SceneFileBuilder::Translation(x, y, z), -halfWidth, -halfHeight,
                    halfWidth, halfHeight, window);
    }

    void Housing(const std::string& name, const std::string& material, const std::string& parent, float halfHeight)
    {
        QuadMesh box;
        box.AddBox({0.0f, 0.0f, 0.0f}, {58.0f, 6.0f, halfHeight});
        box.AddTo(m_Builder, name, material, SceneFileBuilder::Translation(0.0f, 8.0f, 0.0f), parent);
    }

    void AddBlock(int unit)
    {
        const std::string block = BlockName(unit);
        m_Builder.AddNode(block, "", SceneFileBuilder::Translation(kBlockX[unit], 0.0f, 0.0f));
        ScenePack::Light& light = m_Builder.AddLight(m_Kind + "_light_" + kUnits[unit] + "01", block,
                                                     ScenePack::Light::POINT,
                                                     SceneFileBuilder::Translation(0.0f, -60.0f, 10.0f));
        light.set_range(400.0f);
        // A block's light is the soft light of its display: the tubes' warm
        // amber, the other faces' dim white. It also lifts the scene's
        // ambient light, so it stays well below full strength.
        const float glow[3] = {0.45f, 0.28f, 0.12f};
        const float dim[3] = {0.25f, 0.25f, 0.25f};
        const float* colour = m_Kind == "Tube" ? glow : dim;
        light.mutable_diffuse()->set_r(colour[0]);
        light.mutable_diffuse()->set_g(colour[1]);
        light.mutable_diffuse()->set_b(colour[2]);
        if (m_Kind == "Tube")
            AddTubeBlock(unit, block);
        else if (m_Kind == "Flip")
            AddFlipBlock(unit, block);
        else
            AddStripBlock(unit, block);
    }

    // The names of a strip face's digit pair.
    std::pair<std::string, std::string> DigitNames(int unit, int layer) const
    {
        const std::string u = kUnits[unit];
        if (m_Kind == "LCD")
        {
            const std::string base = "LCD_" + u + std::to_string(layer);
            return {base + "_01", base + "_02"};
        }
        if (m_Kind == "Scope")
            return {"Scope_" + u + "_left", "Scope_" + u + "_right"};
        return {m_Kind + "_" + u + "_a", m_Kind + "_" + u + "_b"};
    }

    std::string DialMaterial(bool right) const
    {
        if (m_Kind == "Scope")
            return right ? "scope_right 01" : "scope_left 01";
        return m_Kind + "_dial 01";
    }

    // LED, LCD, TFT and scope: a housing, two digit cells, the am and pm
    // marks in the hour block and the colon in the minute block.
    void AddStripBlock(int unit, const std::string& block)
    {
        const std::string u = kUnits[unit];
        if (m_Kind == "LED")
            Housing("LED_case_" + u + "01", "LED_case 01", block, 44.0f);
        else if (m_Kind == "LCD")
            Housing("LCD_glass_" + u + "01", "LCD_glass 01", block, 44.0f);
        else if (m_Kind == "TFT")
            Housing("TFT_screen_" + u + "01", "TFT_screen 01", block, 44.0f);
        else
            AddScopeScreens(u, block);

        const int layers = m_Kind == "LCD" ? 2 : 1;
        for (int layer = 1; layer <= layers; ++layer)
        {
            // The LCD's second layer is the digits' shadow on the back of the glass.
            const float shift = layer == 2 ? 2.5f : 0.0f;
            const float depth = layer == 2 ? 1.0f : -1.0f;
            const auto [tens, ones] = DigitNames(unit, layer);
            Centred(tens, DialMaterial(false), block, -kDigitOffset + shift, depth, -shift, kDigitHalfWidth,
                    kDigitHalfHeight, kDigitCell);
            Centred(ones, DialMaterial(true), block, kDigitOffset + shift, depth, -shift, kDigitHalfWidth,
                    kDigitHalfHeight, kDigitCell);
        }
        if (unit == 0)
            AddMarks(block);
        if (unit == 1)
            AddColons(block);
    }

    void AddScopeScreens(const std::string& u, const std::string& block)
    {
        Housing("Scope_case_" + u + "01", "Scope_case 01", block, 44.0f);
        for (const auto& [side, x] : {std::pair{"left", -kDigitOffset}, std::pair{"right", kDigitOffset}})
        {
            ClockShapes screen(25.0f);
            screen.AddDisc({0.0f, 0.0f}, 25.0f, 32);
            screen.AddTo(m_Builder, "Scope_screen_" + u + "_" + side, "Scope_screen 01",
                         SceneFileBuilder::Translation(x, 1.0f, 0.0f), block);
        }
    }

    void AddMarks(const std::string& block)
    {
        struct Mark
        {
            std::string am, pm, amMaterial, pmMaterial;
        };
        std::vector<Mark> marks;
        if (m_Kind == "LED")
            marks = {{"LED_am01", "LED_pm01", "LED_am 01", "LED_pm 01"}};
        else if (m_Kind == "TFT")
            marks = {{"TFT_am01", "TFT_pm01", "TFT_am_pm 01", "TFT_am_pm 02"}};
        else if (m_Kind == "LCD")
            marks = {{"LCD_hour_am1", "LCD_hour_pm1", "LCD_am 01", "LCD_pm 01"},
                     {"LCD_hour_am2", "LCD_hour_pm2", "LCD_am 01", "LCD_pm 01"}};
        else
            marks = {{"Scope_hour_AM01", "Scope_hour_PM01", "Scope_am 01", "Scope_pm 01"}};
        for (size_t layer = 0; layer < marks.size(); ++layer)
        {
            const float shift = layer == 1 ? 1.5f : 0.0f;
            const float depth = layer == 1 ? 1.0f : -1.0f;
            Centred(marks[layer].am, marks[layer].amMaterial, block, -50.0f + shift, depth, 30.0f - shift, 7.0f,
                    4.0f);
            Centred(marks[layer].pm, marks[layer].pmMaterial, block, -50.0f + shift, depth, -30.0f - shift, 7.0f,
                    4.0f);
        }
    }

    void AddColons(const std::string& block)
    {
        if (m_Kind == "LED")
            Centred("LED_min_dot01_on", "LED_dot 01", block, kColonX, -1.0f, 0.0f, 6.0f, 18.0f);
        else if (m_Kind == "TFT")
            Centred("TFT_min_dot", "TFT_dot 01", block, kColonX, -1.0f, 0.0f, 6.0f, 18.0f);
        else if (m_Kind == "Scope")
            Centred("Scope_min_light02", "Scope_dot 01", block, kColonX, -1.0f, 0.0f, 6.0f, 18.0f);
        else
        {
            Centred("LCD_dot1", "LCD_dot 01", block, kColonX, -1.0f, 0.0f, 6.0f, 18.0f);
            Centred("LCD_dot2", "LCD_dot 01", block, kColonX + 2.5f, 1.0f, -2.5f, 6.0f, 18.0f);
        }
    }

    // Ten bodies per tube, each the segments of its digit, behind one glass.
    void AddTubeBlock(int unit, const std::string& block)
    {
        const std::string u = kUnits[unit];
        QuadMesh base;
        base.AddBox({0.0f, 0.0f, 0.0f}, {56.0f, 14.0f, 6.0f});
        base.AddTo(m_Builder, "Tube_base0" + std::to_string(unit + 1), "Tube_base 01",
                   SceneFileBuilder::Translation(0.0f, 4.0f, -44.0f), block);
        ClockShapes glass(40.0f);
        for (float x : {-kDigitOffset - 2.0f, kDigitOffset + 2.0f})
        {
            glass.AddRectangle({x - 21.0f, -38.0f}, {x + 21.0f, 22.0f});
            glass.AddRing({x, 22.0f}, 0.0f, 21.0f, 16, -kPi / 2.0f, kPi / 2.0f);
        }
        glass.AddTo(m_Builder, "Tube_" + u + "bulb_01", "Glass bulb 01", SceneFileBuilder::Translation(0.0f, -8.0f, 0.0f),
                    block);
        ClockShapes grid(41.0f);
        for (float x : {-kDigitOffset - 2.0f, kDigitOffset + 2.0f})
            grid.AddRectangle({x - 19.0f, -36.0f}, {x + 19.0f, 30.0f});
        grid.AddTo(m_Builder, "Tube_" + u + "grid01", "Tube_bulb_grid", SceneFileBuilder::Translation(0.0f, 3.0f, 0.0f),
                   block);
        QuadMesh cover;
        cover.AddBox({0.0f, 0.0f, 0.0f}, {57.0f, 15.0f, 2.0f});
        cover.AddTo(m_Builder, "Tube_cover0" + std::to_string(unit + 1), "Glass cover 01",
                    SceneFileBuilder::Translation(0.0f, 4.0f, -36.0f), block);
        for (int position = 1; position <= 2; ++position)
        {
            const float x = position == 1 ? -kDigitOffset - 2.0f : kDigitOffset + 2.0f;
            for (int digit = 0; digit < 10; ++digit)
            {
                ClockShapes body(30.0f);
                for (int segment = 0; segment < 7; ++segment)
                {
                    if (!SevenSegments::Lit(digit, segment))
                        continue;
                    const SevenSegments::Segment& s = SevenSegments::Segments()[static_cast<size_t>(segment)];
                    body.AddBar({s.from[0] * 34.0f, s.from[1] * 32.0f}, {s.to[0] * 34.0f, s.to[1] * 32.0f}, 3.0f);
                }
                body.AddTo(m_Builder, "Tube_" + u + std::to_string(position) + "_" + std::to_string(digit), "Tube_nb 01",
                           SceneFileBuilder::Translation(x, static_cast<float>(digit) * 0.4f - 2.0f, -3.0f), block);
            }
        }
        if (unit == 0)
        {
            Centred("Tube_hour_AM01", "Tube_am 01", block, -55.0f, -2.0f, 20.0f, 5.0f, 3.0f);
            Centred("Tube_hour_PM01", "Tube_pm 01", block, -55.0f, -2.0f, 10.0f, 5.0f, 3.0f);
        }
    }

    // A split-flap card: the upper and lower halves of its number, a flap
    // that turns about the middle (its front the old upper half, its back
    // the new lower half) and the alternatives of the digits' panels.
    void AddFlipBlock(int unit, const std::string& block)
    {
        const std::string prefix = std::string("Flip_") + kUnits[unit];
        QuadMesh frame;
        frame.AddBox({0.0f, 0.0f, 0.0f}, {56.0f, 6.0f, 44.0f});
        frame.AddTo(m_Builder, prefix + "_base01", "Flip_frame 01", SceneFileBuilder::Translation(0.0f, 8.0f, 0.0f),
                    block);
        const float top = 38.0f;
        const float gap = 0.6f;
        // Single digit centred; tens and ones to the left and right; the 24-hour tens like the tens.
        struct Column
        {
            const char* suffix;
            float x0, x1;
        };
        const Column columns[] = {{"", -20.0f, 20.0f},
                                  {"1", -44.0f, -2.0f},
                                  {"2", 2.0f, 44.0f},
                                  {"3", -44.0f, -2.0f}};
        const Window upper = {0.0f, 0.1f, 0.0f, 0.5f};
        const Window lower = {0.0f, 0.1f, 0.5f, 1.0f};
        // The new lower half on the flap's back: upside down there, right way up once the flap is down.
        const Window back = {0.0f, 0.1f, 1.0f, 0.5f};

        const std::string flap = prefix + "_02";
        // The flap's own mesh is its rim along the top edge.
        ScenePack::GeomObject& flapNode =
            Quad(flap, "Flip_frame 01", block, RotationX(0.0f, 0.0f, -2.0f, 0.0f), -46.0f, top, 46.0f, top + 1.5f);
        const int keys = 8;
        for (int key = 0; key <= keys; ++key)
        {
            const float t = static_cast<float>(key) / keys;
            // Falls faster as it goes, as a card does.
            const float angle = kPi * t * t;
            SceneFileBuilder::AddFrame(*flapNode.mutable_object(), static_cast<int>(kFlapSeconds * 1000.0f * t),
                                       RotationX(angle, 0.0f, -2.0f, 0.0f));
        }
        // Every card has all sixteen panels. The minutes' and seconds'
        // single panel spans the pair and shows "00".."09", so that their
        // numbers below ten keep the leading zero.
        for (const Column& column : columns)
        {
            const bool leadingZero = unit != 0 && column.suffix[0] == '\0';
            const char* material = leadingZero ? "Flip_digits 02" : "Flip_digits 01";
            const float x0 = leadingZero ? columns[1].x0 : column.x0;
            const float x1 = leadingZero ? columns[2].x1 : column.x1;
            const Matrix still = SceneFileBuilder::Translation(0.0f, 0.0f, 0.0f);
            Quad(prefix + "_01_a" + column.suffix, material, block, still, x0, gap, x1, top, upper);
            Quad(prefix + "_03_b" + column.suffix, material, block, still, x0, -top, x1, -gap, lower);
            Quad(prefix + "_02_a" + column.suffix, material, flap, still, x0, gap, x1, top, upper);
            Quad(prefix + "_02_b" + column.suffix, material, flap, still, x0, gap, x1, top, back, true);
        }
        ClockShapes mount(6.0f);
        mount.AddBar({-48.0f, 0.0f}, {48.0f, 0.0f}, 1.2f);
        mount.AddTo(m_Builder, prefix + "_mount01", "Flip_frame 01", SceneFileBuilder::Translation(0.0f, -3.0f, 0.0f),
                    block);
        Centred(prefix + "_instance01", "Flip_digits 01", block, 0.0f, 20.0f, 0.0f, 1.0f, 1.0f);
        if (unit == 0)
        {
            // The am/pm card: "AM" and "PM" side by side, the scene scrolls to one.
            const Window mark = {0.0f, 0.5f, 0.0f, 1.0f};
            Quad("Flip_hour_02_pmam", "Flip_ampm 01", flap, SceneFileBuilder::Translation(0.0f, -0.2f, 0.0f), -54.0f,
                 28.0f, -45.0f, 36.0f, mark);
            Quad("Flip_hour_03_pmam", "Flip_ampm 01", block, SceneFileBuilder::Translation(0.0f, 0.2f, 0.0f), -54.0f,
                 28.0f, -45.0f, 36.0f, mark);
        }
    }

    std::string m_Kind;
    SceneFileBuilder m_Builder;
};

// The desk the faces stand on: a concrete block whose front hides the
// blocks that slide down, a rail along its top edge, a steel beam behind
// the faces with cables hanging from it, a brick wall at the back, the
// camera with its three look-at targets and the two lights of the scene.
// The camera looks just over the faces, at the wall between the cables.
class DeskScene
{
public:
    bool Write(const std::string& path)
    {
        // The scene's own materials, which the desk gives their highlights:
        // lit and flat ("Bump" without relief), shining in their specular
        // colour. The bolts' highlight template is the desk's own.
        const struct
        {
            const char* name;
            const char* texture;
            float shine;
        } materials[] = {{"Brick wall 01", "brick.png", 0.15f},
                         {"Brick concrete 01", "concrete.png", 0.2f},
                         {"Metal beam 01", "metal.png", 0.8f},
                         {"Plastic wires 01", "plastic.png", 0.5f}};
        for (const auto& material : materials)
        {
            ScenePack::Material& lit =
                m_Builder.AddMaterial(material.name, {{"Diffuse", {material.texture}}, {"Bump", {"flat_normal.png"}}});
            lit.mutable_specular()->set_r(material.shine);
            lit.mutable_specular()->set_g(material.shine);
            lit.mutable_specular()->set_b(material.shine);
        }
        m_Builder.AddMaterial("Spec_ bolts 01", {{"Diffuse", {"metal.png"}}});
        Box("Base_concrblock01", "Brick concrete 01", {0.0f, 60.0f, -150.0f}, {300.0f, 90.0f, 100.0f});
        Box("Base_rail01", "Metal beam 01", {0.0f, -32.0f, -52.0f}, {300.0f, 3.0f, 3.0f});
        Box("Base_beam01", "Metal beam 01", {0.0f, 60.0f, 90.0f}, {300.0f, 8.0f, 8.0f});
        // The posts stand from the block's top to the beam's underside, a
        // little thinner than the beam: no face of theirs lies in a face of
        // the beam, where the two would fight over the depth.
        for (float x : {-280.0f, 280.0f})
            Box("Base_beam_post" + std::to_string(static_cast<int>(x)), "Metal beam 01", {x, 60.0f, 16.0f},
                {6.0f, 6.0f, 66.0f});
        QuadMesh wires;
        for (float x : kBlockX)
        {
            for (float side : {-40.0f, 40.0f})
                wires.AddBox({x + side, 40.0f, 50.0f}, {1.5f, 1.5f, 40.0f});
        }
        wires.AddTo(m_Builder, "Base_wires01", "Plastic wires 01");
        QuadMesh bolts;
        for (float x : {-280.0f, -140.0f, 0.0f, 140.0f, 280.0f})
            bolts.AddBox({x, 51.0f, 90.0f}, {3.0f, 1.5f, 3.0f});
        bolts.AddTo(m_Builder, "Base_bolts01", "Spec_ bolts 01");
        Box("Base_wall01", "Brick wall 01", {0.0f, 400.0f, 0.0f}, {1200.0f, 10.0f, 700.0f});

        const Matrix lens = SceneFileBuilder::Perspective(0.6f, 16.0f / 9.0f, 10.0f, 5000.0f);
        m_Builder.AddCamera("Camera01", "", SceneFileBuilder::LookingAt({0.0f, -560.0f, 80.0f}, {0.0f, 0.0f, 65.0f}),
                            lens);
        // The hour, minute and second blocks; the camera rests on a point
        // above the minute block (the values' offset from target 2).
        m_Builder.AddNode("Dummy_cam_target01", "", SceneFileBuilder::Translation(kBlockX[0], 0.0f, 0.0f));
        m_Builder.AddNode("Dummy_cam_parent01", "", SceneFileBuilder::Identity());
        m_Builder.AddNode("Dummy_cam_target02", "Dummy_cam_parent01", SceneFileBuilder::Translation(kBlockX[1], 0.0f, 0.0f));
        m_Builder.AddNode("Dummy_cam_target03", "", SceneFileBuilder::Translation(kBlockX[2], 0.0f, 0.0f));
        // The desk's two lights, which also give its materials their highlights.
        for (const char* name : {"Light_Tube_min01", "Light_hourFlip"})
        {
            ScenePack::Light& light = m_Builder.AddLight(name, "", ScenePack::Light::POINT,
                                                         SceneFileBuilder::Translation(0.0f, -200.0f, 150.0f));
            light.set_range(1000.0f);
            // Dim, so that ambient, block lights and these two stay below white.
            light.mutable_diffuse()->set_r(0.3f);
            light.mutable_diffuse()->set_g(0.3f);
            light.mutable_diffuse()->set_b(0.3f);
            light.mutable_specular()->set_r(1.0f);
            light.mutable_specular()->set_g(1.0f);
            light.mutable_specular()->set_b(1.0f);
        }
        return m_Builder.Write(path);
    }

private:
    void Box(const std::string& name, const std::string& material, const QuadMesh::Vec& centre, const QuadMesh::Vec& half)
    {
        QuadMesh box;
        box.AddBox(centre, half);
        box.AddTo(m_Builder, name, material);
    }

    SceneFileBuilder m_Builder;
};

// The tuning of the desk: the blocks slide from above the picture and sink
// into the concrete block; the camera drifts a little and now and then
// turns to a block and zooms in; the tubes glow behind their glass.
bool WriteValues(const std::string& path)
{
    std::ofstream values(path, std::ios::trunc);
    values << "ClockSystem.HighPoint 300\nClockSystem.LowPoint -300\nClockSystem.BlockRange 20\n"
           << "ClockSystem.Original 0\nClockSystem.Oscillation.Elasticity 100\nClockSystem.Oscillation.Mass 1\n"
           << "ClockSystem.Oscillation.Acceleration 100\nAmbient.LightDiffusesFactor 0.2\n"
           << "Camera.SkipMinutesMin 2\nCamera.SkipMinutesMax 6\nCamera.ShowTime 6\nCamera.TurnTime 3\n"
           << "Camera.ZoomFOV 0.3\nCamera.NoiseDummyOffset.x 0\nCamera.NoiseDummyOffset.y 0\n"
           << "Camera.NoiseDummyOffset.z 65\nCamera.MinSecondsShowInterval 120\nCamera.SecondsBeforeZoom 10\n"
           << "Camera.Translation.Strength.x 6\nCamera.Translation.Strength.y 4\nCamera.Translation.Strength.z 4\n"
           << "Camera.Translation.Frequency.x 0.05\nCamera.Translation.Frequency.y 0.04\n"
           << "Camera.Translation.Frequency.z 0.06\nCamera.TargetNoise.Strength.x 3\n"
           << "Camera.TargetNoise.Strength.y 0\nCamera.TargetNoise.Strength.z 2\n"
           << "Camera.TargetNoise.Frequency.x 0.07\nCamera.TargetNoise.Frequency.y 0.05\n"
           << "Camera.TargetNoise.Frequency.z 0.08\nLightSpecularControl.BottomZ -220\n"
           << "LightSpecularControl.TopZ -20\nLightSpecularControl.Range 30\nTubeClock.GridAlphaRef 0.4\n"
           << "TubeClock.Glow.BlurTextureSize 256\nTubeClock.Glow.AltWidth 512\nTubeClock.Glow.AltHeight 512\n"
           << "TubeClock.Glow.AltBlurTextureSize 128\nTubeClock.Glass.Glass_bulb_01.FresnelPower 2\n"
           << "TubeClock.Glass.Glass_bulb_01.EnvColor.r 0.8\nTubeClock.Glass.Glass_bulb_01.EnvColor.g 0.85\n"
           << "TubeClock.Glass.Glass_bulb_01.EnvColor.b 0.9\nTubeClock.Glass.Glass_cover_01.FresnelPower 3\n"
           << "TubeClock.Glass.Glass_cover_01.EnvColor.r 0.7\nTubeClock.Glass.Glass_cover_01.EnvColor.g 0.75\n"
           << "TubeClock.Glass.Glass_cover_01.EnvColor.b 0.8\nLCDClock.ShadowAlpha 0.35\n"
           << "FlipClock.Kerning.01 -0.02\nFlipClock.Kerning.11 -0.04\nEffects.BumpSpecularLevel.Metal 1.5\n"
           << "Effects.BumpSpecularPow.Metal 30\nEffects.BumpSpecularLevel.Spec_ 0.8\n"
           << "Light.hour.ShaderAttenuationSmooth 1\nLight.min.ShaderAttenuationSmooth 1\n"
           << "Light.sec.ShaderAttenuationSmooth 1\nMipMapBiases.Desk -0.5\n";
    return static_cast<bool>(values);
}

// The mip-map bias groups of the desk's entities.
bool WriteMipMaps(const std::string& path)
{
    std::ofstream file(path, std::ios::trunc);
    file << "desk parts, sharper than the engine would draw them\n[Desk]\nBase_.*\n";
    return static_cast<bool>(file);
}

bool WriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder + "/Sounds", {{"Veltrane.ogg", KitSound::MusicCalm, 8.0},
                                                 {"clockmoving1.ogg", KitSound::ClockGears, 1.0},
                                                 {"flipclock1.ogg", KitSound::Flip, 0.08}});
}

// The picture laid over an opaque colour.
RgbaImage OverColour(RgbaImage image, const Colour& colour)
{
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
    {
        const float alpha = image.pixels[i + 3] / 255.0f;
        for (size_t channel = 0; channel < 3; ++channel)
            image.pixels[i + channel] = static_cast<uint8_t>(
                std::lround((image.pixels[i + channel] / 255.0f * alpha + colour[channel] * (1.0f - alpha)) * 255.0f));
        image.pixels[i + 3] = 255;
    }
    return image;
}

// A strip of ten cells "00".."09" from a strip of the ten digits: each
// cell's left half is the digit 0, its right half the cell's digit.
RgbaImage LeadingZeroStrip(const RgbaImage& digits)
{
    RgbaImage strip = digits;
    const int cell = digits.width / 10;
    for (int row = 0; row < digits.height; ++row)
    {
        for (int column = 0; column < 10 * cell; ++column)
        {
            const int digit = column / cell;
            const int inCell = column % cell;
            const int twice = inCell * 2;
            const int source = twice < cell ? twice : digit * cell + twice - cell;
            for (int channel = 0; channel < 4; ++channel)
                strip.pixels[static_cast<size_t>((row * digits.width + column) * 4 + channel)] =
                    digits.pixels[static_cast<size_t>((row * digits.width + source) * 4 + channel)];
        }
    }
    return strip;
}

// White, as faint as the alpha (0..1) says: the unlit tube bodies, ten
// of which lie over each other.
RgbaImage Faint(float alpha)
{
    RgbaImage image = ClockTextures::Flat(8, {1.0f, 1.0f, 1.0f});
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    return image;
}

// White lines every step pixels on a clear ground.
RgbaImage Grid(int size, int step)
{
    RgbaImage image = ClockTextures::Flat(size, {1.0f, 1.0f, 1.0f});
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const bool line = x % step == 0 || y % step == 0;
            image.pixels[static_cast<size_t>((y * size + x) * 4 + 3)] = line ? 255 : 0;
        }
    }
    return image;
}

bool WriteTextures(const std::string& folder)
{
    using namespace ClockTextures;
    const RgbaImage flipDigits = OverColour(DigitStrip(1024, 128, 0.22f, 0.0f, 0.0f), {0.1f, 0.1f, 0.11f});
    return WritePicture(folder, "digits_led.png", DigitStrip(1024, 128, 0.16f, 0.12f, 0.1f)) &&
           WritePicture(folder, "digits_lcd.png", DigitStrip(1024, 128, 0.17f, 0.08f, 0.05f)) &&
           WritePicture(folder, "digits_tft.png", DigitStrip(1024, 128, 0.2f, 0.0f, 0.0f)) &&
           WritePicture(folder, "digits_scope.png", DigitStrip(1024, 128, 0.08f, 0.05f, 0.0f)) &&
           WritePicture(folder, "digits_flip.png", flipDigits) &&
           WritePicture(folder, "digits_flip_lead.png", LeadingZeroStrip(flipDigits)) &&
           WritePicture(folder, "marks_flip.png", OverColour(DotLetters::Lettering(256, 32, "AMPM"), {0.1f, 0.1f, 0.11f})) &&
           WritePicture(folder, "mark_am.png", DotLetters::Lettering(64, 32, "AM")) &&
           WritePicture(folder, "mark_pm.png", DotLetters::Lettering(64, 32, "PM")) && WritePicture(folder, "colon.png", Colon(32)) &&
           WritePicture(folder, "white.png", Flat(8, {1.0f, 1.0f, 1.0f})) &&
           WritePicture(folder, "flat_normal.png", Flat(4, {0.5f, 0.5f, 1.0f})) &&
           WritePicture(folder, "tube_wire.png", Faint(0.07f)) && WritePicture(folder, "tube_grid.png", Grid(64, 8)) &&
           WritePicture(folder, "plastic.png", Flat(8, {0.12f, 0.12f, 0.14f})) &&
           WritePicture(folder, "case_led.png", Panel(64, {0.09f, 0.08f, 0.08f}, {0.03f, 0.02f, 0.02f}, {0.3f, 0.3f, 0.32f}, 0.08f)) &&
           WritePicture(folder, "case_lcd.png", Panel(64, {0.68f, 0.73f, 0.6f}, {0.55f, 0.6f, 0.48f}, {0.55f, 0.55f, 0.52f}, 0.1f)) &&
           WritePicture(folder, "case_tft.png", Panel(64, {0.04f, 0.1f, 0.24f}, {0.01f, 0.02f, 0.08f}, {0.22f, 0.22f, 0.25f}, 0.08f)) &&
           WritePicture(folder, "case_scope.png", Panel(64, {0.3f, 0.32f, 0.3f}, {0.18f, 0.2f, 0.18f}, {0.45f, 0.47f, 0.45f}, 0.06f)) &&
           WritePicture(folder, "screen_scope.png", Panel(64, {0.03f, 0.12f, 0.05f}, {0.01f, 0.05f, 0.02f}, {0.1f, 0.2f, 0.1f}, 0.02f)) &&
           WritePicture(folder, "case_tube.png", Panel(64, {0.35f, 0.22f, 0.12f}, {0.2f, 0.12f, 0.06f}, {0.5f, 0.4f, 0.25f}, 0.1f)) &&
           WritePicture(folder, "brick.png", Panel(64, {0.45f, 0.2f, 0.14f}, {0.32f, 0.14f, 0.1f}, {0.55f, 0.5f, 0.45f}, 0.05f)) &&
           WritePicture(folder, "concrete.png", Panel(64, {0.42f, 0.42f, 0.4f}, {0.3f, 0.3f, 0.29f}, {0.5f, 0.5f, 0.48f}, 0.02f)) &&
           // A rim darker than the steel: an unlit box shows every side alike,
           // and light rims read as the edges of glass.
           WritePicture(folder, "metal.png", Panel(64, {0.5f, 0.52f, 0.55f}, {0.25f, 0.26f, 0.28f}, {0.16f, 0.16f, 0.17f}, 0.1f)) &&
           WritePicture(folder, "case_flip.png", Panel(64, {0.2f, 0.2f, 0.22f}, {0.08f, 0.08f, 0.09f}, {0.35f, 0.35f, 0.38f}, 0.06f));
}

bool WriteMaterials(const std::string& path)
{
    std::ofstream file(path, std::ios::trunc);
    file << "// The Pellucine faces' materials, written by the kit writer.\n\n";
    for (const MaterialSpec& spec : Materials())
        file << MaterialScript(spec);
    // The wire grid inside the tubes: its holes are cut by the alpha test,
    // whose reference the desk tunes.
    file << "material \"Tube_bulb_grid\"\n{\n    technique\n    {\n        pass\n        {\n"
         << "            lighting off\n            alpha_rejection greater 102\n            cull_hardware none\n"
         << "            diffuse 0.35 0.3 0.25 1\n"
         << "            vertex_program_ref Pellucine/GlyphVertex\n            {\n            }\n"
         << "            fragment_program_ref Pellucine/GlyphFragment\n            {\n            }\n"
         << "            texture_unit Diffuse\n            {\n                texture tube_grid.png\n"
         << "            }\n        }\n    }\n}\n";
    return static_cast<bool>(file);
}
}

std::string SceneFileOf(const std::string& kind)
{
    return "Pellucine_" + kind + ".SSS";
}

bool WriteFace(const std::string& path, const std::string& kind)
{
    return FaceScene(kind).Write(path);
}

bool Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Materials", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    for (const char* kind : kFaceKinds)
    {
        if (!WriteFace(folder + "/" + SceneFileOf(kind), kind))
            return false;
    }
    return DeskScene().Write(folder + "/Pellucine.SSS") && WriteValues(folder + "/values.txt") &&
           WriteMipMaps(folder + "/mipmaps.txt") && WriteSounds(folder) &&
           WriteMaterials(folder + "/Materials/Pellucine.material") && WriteTextures(folder);
}
}
