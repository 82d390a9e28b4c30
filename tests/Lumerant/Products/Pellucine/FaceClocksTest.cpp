#include "FacesScene.h"

#include "Pellucine/Faces/CCrtClock.h"
#include "Pellucine/Faces/CLCDClock.h"
#include "Pellucine/Faces/CSimplePellucine.h"
#include "Pellucine/Faces/CTubeClock.h"
#include "Pellucine/Faces/FaceMaterials.h"
#include "Pellucine/Pellucine/FaceAssembly.h"

#include <SevenSegments.h>

#include <OgreMaterialManager.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace Pellucine3D;
using namespace std::chrono_literals;

namespace
{
const char* const kFaceClocksUnits[] = {"hour", "min", "sec"};
const char* const kStripKinds[] = {"LED", "TFT", "LCD", "Scope"};

Ogre::MaterialPtr FaceClocksMaterialNamed(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name);
}

// The digit nodes' names of a strip face: tens and ones per unit.
std::array<std::string, 2> DigitNames(const std::string& kind, const std::string& unit, int layer = 1)
{
    if (kind == "LCD")
        return {"LCD_" + unit + std::to_string(layer) + "_01", "LCD_" + unit + std::to_string(layer) + "_02"};
    if (kind == "Scope")
        return {"Scope_" + unit + "_left", "Scope_" + unit + "_right"};
    return {kind + "_" + unit + "_a", kind + "_" + unit + "_b"};
}

// The am and pm marks of a strip face's first layer.
std::array<std::string, 2> MarkNames(const std::string& kind)
{
    if (kind == "LCD")
        return {"LCD_hour_am1", "LCD_hour_pm1"};
    if (kind == "Scope")
        return {"Scope_hour_AM01", "Scope_hour_PM01"};
    return {kind + "_am01", kind + "_pm01"};
}

// A strip face wired to its nodes and materials by the desk's assembly.
std::unique_ptr<CSimplePellucine> WireStripFace(FacesScene& scene, const std::string& kind, bool twelveHour)
{
    FaceAssembly assembly(scene.sceneManager, scene.tuning);
    if (kind == "Scope")
    {
        auto scope = std::make_unique<CCrtClock>(scene.localTime);
        assembly.InitScopeClock(*scope, !twelveHour);
        return scope;
    }
    if (kind == "LCD")
    {
        auto lcd = std::make_unique<CLCDClock>(scene.localTime);
        assembly.InitLCDClock(*lcd, !twelveHour);
        return lcd;
    }
    auto face = std::make_unique<CSimplePellucine>(scene.localTime);
    if (kind == "LED")
        assembly.InitLEDClock(*face, !twelveHour);
    else
        assembly.InitTFTClock(*face, !twelveHour);
    return face;
}

// The tube face wired by the desk's assembly.
std::unique_ptr<CTubeClock> WireTubeFace(FacesScene& scene, bool twelveHour)
{
    auto tube = std::make_unique<CTubeClock>(scene.localTime);
    std::vector<Ogre::SceneNode*> bulbs;
    std::vector<Ogre::SceneNode*> highlights;
    FaceAssembly(scene.sceneManager, scene.tuning).InitTubeClock(*tube, !twelveHour, bulbs, highlights);
    return tube;
}

class PellucineFacesTest : public ::testing::Test
{
protected:
    PellucineFacesTest() { m_Zone.Set("TZ", "UTC"); }

    // The face files loaded and every face updated each frame.
    std::unique_ptr<SceneHarness> Load(const std::vector<std::string>& kinds, bool twelveHour,
                                       SceneHarnessOptions options = SceneHarnessOptions())
    {
        std::vector<std::string> files;
        for (const std::string& kind : kinds)
            files.push_back("Pellucine_" + kind + ".SSS");
        m_Scene = new FacesScene(files);
        m_Scene->cameraDistance = m_CameraDistance;
        m_Scene->onCreated = [this, kinds, twelveHour] {
            for (const std::string& kind : kinds)
            {
                if (kind == "Tube")
                    m_Tube = WireTubeFace(*m_Scene, twelveHour);
                else
                    m_Faces.push_back(WireStripFace(*m_Scene, kind, twelveHour));
            }
        };
        m_Scene->onDestroyed = [this] {
            m_Faces.clear();
            m_Tube.reset();
        };
        m_Scene->everyFrame = [this] {
            for (const auto& face : m_Faces)
                face->Update();
            if (m_Tube)
                m_Tube->Update();
        };
        return LoadFaces(m_Scene, options);
    }

    // A frame read back at the date, the camera close enough that the three
    // blocks fill it.
    SceneHarnessOptions CloseUp(std::chrono::system_clock::time_point date)
    {
        SceneHarnessOptions options;
        options.width = 640;
        options.height = 360;
        options.date = date;
        m_CameraDistance = 280.0f;
        return options;
    }

    ScopedEnvironment m_Zone;
    float m_CameraDistance = 560.0f;
    FacesScene* m_Scene = nullptr;
    std::vector<std::unique_ptr<CSimplePellucine>> m_Faces;
    std::unique_ptr<CTubeClock> m_Tube;
};

// The segments of a digit node of the LED face lit on screen, bit s for
// segment s: each segment's middle, where the strip draws it, projected
// into the last frame. A lit segment is bright red; an unlit one only shows
// its faint ghost.
int LitSegments(SceneHarness& harness, Ogre::Camera* camera, Ogre::SceneNode* node)
{
    // How the LED strip lays its figures into a cell (1024 by 128, leaning by 0.12).
    const float cellWidth = 102.4f;
    const float height = 128.0f;
    const float slant = 0.12f;
    const float halfWidth = 19.0f;
    const float halfHeight = 32.0f;
    int lit = 0;
    for (int segment = 0; segment < 7; ++segment)
    {
        const SevenSegments::Segment& s = SevenSegments::Segments()[static_cast<size_t>(segment)];
        const float bx = (s.from[0] + s.to[0]) * 0.5f;
        const float by = (s.from[1] + s.to[1]) * 0.5f;
        const float v = (1.0f - by / 1.1f) * 0.5f;
        const float cx = 0.5f + (bx + by * slant) * (height / 1.1f) / (1.4f * cellWidth);
        const Ogre::Vector3 world =
            node->_getDerivedPosition() + Ogre::Vector3((cx * 2.0f - 1.0f) * halfWidth, 0.0f, (1.0f - 2.0f * v) * halfHeight);
        const Ogre::Vector3 clip = camera->getProjectionMatrix() * (camera->getViewMatrix() * world);
        const auto x = static_cast<unsigned>((clip.x * 0.5f + 0.5f) * static_cast<float>(harness.Width()));
        const auto y = static_cast<unsigned>((0.5f - clip.y * 0.5f) * static_cast<float>(harness.Height()));
        const uint32_t pixel = harness.PixelAt(x, y);
        const uint32_t red = pixel >> 16;
        if (red > 150 && red > ((pixel >> 8) & 0xFF) * 2)
            lit |= 1 << segment;
    }
    return lit;
}

int SegmentsOf(int digit)
{
    int mask = 0;
    for (int segment = 0; segment < 7; ++segment)
        mask |= SevenSegments::Lit(digit, segment) ? 1 << segment : 0;
    return mask;
}

struct ShownTime
{
    int hour, minute, second;
    // The digits expected, hour to second.
    std::array<int, 6> digits;
    bool am;
};

const ShownTime kTwelveHourTimes[] = {
    {0, 30, 0, {1, 2, 3, 0, 0, 0}, true},
    {12, 5, 0, {1, 2, 0, 5, 0, 0}, false},
    {13, 0, 0, {0, 1, 0, 0, 0, 0}, false},
    {7, 7, 7, {0, 7, 0, 7, 0, 7}, true},
    {23, 59, 48, {1, 1, 5, 9, 4, 8}, false},
};
}

TEST_F(PellucineFacesTest, EveryFaceShowsTheTwelveHourTimeWithItsMark)
{
    const std::unique_ptr<SceneHarness> harness = Load({"LED", "TFT", "LCD", "Scope", "Tube"}, true);
    ASSERT_TRUE(harness);
    for (const ShownTime& time : kTwelveHourTimes)
    {
        SCOPED_TRACE(testing::Message() << time.hour << ":" << time.minute << ":" << time.second);
        harness->SetDate(UtcTime(2026, 6, 21, time.hour, time.minute, time.second));
        harness->Frame();
        const nlohmann::json dump = harness->Dump();
        for (const std::string kind : kStripKinds)
        {
            SCOPED_TRACE(kind);
            for (int unit = 0; unit < 3; ++unit)
            {
                for (int layer = 1; layer <= (kind == "LCD" ? 2 : 1); ++layer)
                {
                    const auto names = DigitNames(kind, kFaceClocksUnits[unit], layer);
                    EXPECT_FLOAT_EQ(DumpedScroll(dump, names[0]), time.digits[unit * 2] * 0.1f) << names[0];
                    EXPECT_FLOAT_EQ(DumpedScroll(dump, names[1]), time.digits[unit * 2 + 1] * 0.1f) << names[1];
                }
            }
            const auto marks = MarkNames(kind);
            if (kind == "Scope")
            {
                EXPECT_FLOAT_EQ(DiffuseOf(m_Scene->Node(marks[0])).g, time.am ? 1.0f : kDimmedMark);
                EXPECT_FLOAT_EQ(DiffuseOf(m_Scene->Node(marks[1])).g, time.am ? kDimmedMark : 1.0f);
                continue;
            }
            EXPECT_EQ(DumpedVisible(dump, marks[0]), time.am);
            EXPECT_EQ(DumpedVisible(dump, marks[1]), !time.am);
        }
        for (int list = 0; list < 6; ++list)
        {
            const int digit = time.digits[list];
            EXPECT_EQ(m_Tube->m_LitNodes[list], m_Tube->m_DigitLists[list][digit]);
        }
        EXPECT_FLOAT_EQ(DiffuseOf(m_Scene->Node("Tube_hour_AM01")).r, time.am ? 1.0f : kDimmedMark);
        EXPECT_FLOAT_EQ(DiffuseOf(m_Scene->Node("Tube_hour_PM01")).r, time.am ? kDimmedMark : 1.0f);
    }
    EXPECT_FALSE(DumpedVisible(harness->Dump(), "LCD_hour_am2")) << "the shadow marks follow the marks";
}

TEST_F(PellucineFacesTest, TwentyFourHourModeHidesTheMarksOrDimsThemToAThird)
{
    const std::unique_ptr<SceneHarness> harness = Load({"LED", "TFT", "LCD", "Scope", "Tube"}, false);
    ASSERT_TRUE(harness);
    for (const auto& [hour, tens, ones] : {std::array{0, 0, 0}, std::array{13, 1, 3}, std::array{23, 2, 3}})
    {
        harness->SetDate(UtcTime(2026, 6, 21, hour, 10));
        harness->Frame();
        const nlohmann::json dump = harness->Dump();
        EXPECT_FLOAT_EQ(DumpedScroll(dump, "LED_hour_a"), tens * 0.1f);
        EXPECT_FLOAT_EQ(DumpedScroll(dump, "LED_hour_b"), ones * 0.1f);
        for (const char* mark : {"LED_am01", "LED_pm01", "TFT_am01", "TFT_pm01", "LCD_hour_am1", "LCD_hour_pm1",
                                 "LCD_hour_am2", "LCD_hour_pm2"})
            EXPECT_FALSE(DumpedVisible(dump, mark)) << mark << " at " << hour;
        for (const char* mark : {"Scope_hour_AM01", "Scope_hour_PM01"})
            EXPECT_FLOAT_EQ(DiffuseOf(m_Scene->Node(mark)).g, kDimmedMark) << mark;
        for (const char* mark : {"Tube_hour_AM01", "Tube_hour_PM01"})
            EXPECT_FLOAT_EQ(DiffuseOf(m_Scene->Node(mark)).r, kDimmedMark) << mark;
        EXPECT_EQ(m_Tube->m_LitNodes[0], m_Tube->m_DigitLists[0][tens]);
    }
}

TEST_F(PellucineFacesTest, TheSeparatorsComeOnAtEachNewSecondAndGoOffHalfASecondLater)
{
    SceneHarnessOptions options;
    // A step that adds up exactly: 0.5 s is four steps.
    options.step = 0.125f;
    const std::unique_ptr<SceneHarness> harness = Load({"LED", "LCD", "Scope"}, true, options);
    ASSERT_TRUE(harness);
    const auto colonsLit = [&] {
        const nlohmann::json dump = harness->Dump();
        const bool led = DumpedVisible(dump, "LED_min_dot01_on");
        EXPECT_EQ(DumpedVisible(dump, "LCD_dot1"), led);
        EXPECT_EQ(DumpedVisible(dump, "LCD_dot2"), led);
        EXPECT_EQ(DiffuseOf(m_Scene->Node("Scope_min_light02")).g, led ? 1.0f : 0.0f);
        return led;
    };
    const auto start = UtcTime(2026, 6, 21, 10, 20, 30);
    for (int second = 0; second < 3; ++second)
    {
        SCOPED_TRACE(second);
        harness->SetDate(start + std::chrono::seconds(second));
        harness->Frame();
        EXPECT_TRUE(colonsLit());
        // The frame that passes 0.5 s of engine time puts them out.
        harness->Frame(4);
        EXPECT_TRUE(colonsLit());
        harness->Frame();
        EXPECT_FALSE(colonsLit());
        harness->Frame(2);
        EXPECT_FALSE(colonsLit());
    }
}

TEST_F(PellucineFacesTest, TheTubeLightsTheBodyOfEachDigitAndUnlightsTheOthers)
{
    const std::unique_ptr<SceneHarness> harness = Load({"Tube"}, false);
    ASSERT_TRUE(harness);
    for (const auto& [hour, minute, second] : {std::array{13, 47, 9}, std::array{8, 0, 52}})
    {
        harness->SetDate(UtcTime(2026, 6, 21, hour, minute, second));
        harness->Frame();
        const std::array<int, 6> shown = {hour / 10, hour % 10, minute / 10, minute % 10, second / 10, second % 10};
        const char* const lists[] = {"Tube_hour1_", "Tube_hour2_", "Tube_min1_",
                                     "Tube_min2_",  "Tube_sec1_",  "Tube_sec2_"};
        const nlohmann::json dump = harness->Dump();
        for (size_t list = 0; list < 6; ++list)
        {
            for (int digit = 0; digit < 10; ++digit)
            {
                const std::string body = lists[list] + std::to_string(digit);
                EXPECT_EQ(dump["entities"][body]["materials"][0], digit == shown[list] ? "Tube 01" : "Tube_nb 01")
                    << body;
            }
        }
    }
}

TEST_F(PellucineFacesTest, TheLedFaceShowsTheDigitsOfTheSetTimeOnScreen)
{
    const std::unique_ptr<SceneHarness> harness = Load({"LED"}, false, CloseUp(UtcTime(2026, 6, 21, 21, 48, 36)));
    ASSERT_TRUE(harness);
    harness->Frame();
    const int shown[] = {2, 1, 4, 8, 3, 6};
    for (int unit = 0; unit < 3; ++unit)
    {
        const auto names = DigitNames("LED", kFaceClocksUnits[unit]);
        for (int place = 0; place < 2; ++place)
        {
            const int digit = shown[unit * 2 + place];
            EXPECT_EQ(LitSegments(*harness, m_Scene->camera, m_Scene->Node(names[place])), SegmentsOf(digit))
                << names[place] << " should show " << digit;
        }
    }
}

TEST_F(PellucineFacesTest, TheShadowAlphaReachesTheUnitAndTheProgramOfEveryShadowDigit)
{
    const std::unique_ptr<SceneHarness> harness = Load({"LCD"}, true);
    ASSERT_TRUE(harness);
    auto& lcd = static_cast<CLCDClock&>(*m_Faces.front());
    lcd.SetShadowAlpha(0.4f);
    harness->Frame();
    const nlohmann::json dump = harness->Dump();
    for (const char* digit : {"LCD_hour2_01", "LCD_min2_02", "LCD_sec2_01"})
    {
        const std::string material = dump["entities"][digit]["materials"][0];
        EXPECT_NE(material.find("_shadow_clone"), std::string::npos) << digit;
        const nlohmann::json& pass = dump["materials"][material][0]["passes"][0];
        EXPECT_EQ(pass["fragmentProgram"]["constants"]["opacity"][0], 0.4) << digit;
        EXPECT_EQ(pass["alphaRejection"][0], static_cast<int>(Ogre::CMPF_ALWAYS_PASS));
        EXPECT_EQ(pass["blend"], nlohmann::json::array({static_cast<int>(Ogre::SBF_SOURCE_ALPHA),
                                                         static_cast<int>(Ogre::SBF_ONE_MINUS_SOURCE_ALPHA)}));
    }
    const std::string main = dump["entities"]["LCD_hour1_01"]["materials"][0];
    EXPECT_EQ(dump["materials"][main][0]["passes"][0]["fragmentProgram"]["constants"]["opacity"][0], 1.0)
        << "the main digits keep theirs";
    SetDiffuseUnitAlpha(Ogre::MaterialPtr(), 0.5f);
}

TEST_F(PellucineFacesTest, ProgramParametersAreSetWhereTheProgramDeclaresThem)
{
    const std::unique_ptr<SceneHarness> harness = Load({"TFT"}, true);
    ASSERT_TRUE(harness);
    SetFragmentProgramParameter("TFT_dot 01", "opacity", 0.25f);
    SetFragmentProgramParameter("TFT_dot 01", "specularLevel", 2.0f);
    SetVertexProgramParameter("TFT_dot 01", "specularLevel", 2.0f);
    SetFragmentProgramParameter("No such material", "opacity", 0.5f);
    Ogre::Pass* pass = FaceClocksMaterialNamed("TFT_dot 01")->getTechnique(0)->getPass(0);
    EXPECT_FLOAT_EQ(*pass->getFragmentProgramParameters()->getFloatPointer(
                        pass->getFragmentProgramParameters()->getConstantDefinition("opacity").physicalIndex),
                    0.25f);
    EXPECT_FALSE(harness->Log().Contains("Failed to find param")) << "undeclared names are skipped silently";
}

TEST_F(PellucineFacesTest, TheTftSelfIlluminationTintsItsScreen)
{
    const std::unique_ptr<SceneHarness> harness = Load({"TFT"}, false, CloseUp(UtcTime(2026, 6, 21, 8, 8, 8)));
    ASSERT_TRUE(harness);
    // The green of the frame where the hour's tens digit (an 8) stands.
    const auto digitGreen = [&] {
        harness->Frame();
        Ogre::Camera* camera = m_Scene->camera;
        const Ogre::Vector3 centre = m_Scene->Node("TFT_hour_a")->_getDerivedPosition();
        uint64_t green = 0;
        for (float x = -15.0f; x <= 15.0f; x += 1.0f)
        {
            for (float z = -28.0f; z <= 28.0f; z += 1.0f)
            {
                const Ogre::Vector3 clip =
                    camera->getProjectionMatrix() * (camera->getViewMatrix() * (centre + Ogre::Vector3(x, 0.0f, z)));
                green += (harness->PixelAt(static_cast<unsigned>((clip.x * 0.5f + 0.5f) * harness->Width()),
                                           static_cast<unsigned>((0.5f - clip.y * 0.5f) * harness->Height())) >>
                          8) &
                         0xFF;
            }
        }
        return green;
    };
    const uint64_t white = digitGreen();
    for (int k = 1; k <= 6; ++k)
        FaceClocksMaterialNamed("TFT_dial 01_clone0" + std::to_string(k))->setSelfIllumination(1.0f, 0.0f, 1.0f);
    const uint64_t withoutGreen = digitGreen();
    EXPECT_LT(withoutGreen * 2, white) << "the digit's green goes with the self-illumination's";
}
