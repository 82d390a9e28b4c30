// The time zones' files: the precomputed file read whole or not at all, and
// the scene-file fallback with its names, its borders drawn once and its
// outlines whole.
#include "TimeZoneFixture.h"

#include <LogCapture.h>

#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using TimeZoneKit::FileBytes;
using TimeZoneKit::ZoneRecord;

namespace
{
using TimeZoneFileTest = TimeZoneFixture;

size_t CountNear(const std::vector<Ogre::Vector3>& points, const Ogre::Vector3& point)
{
    return static_cast<size_t>(std::count_if(points.begin(), points.end(), [&point](const Ogre::Vector3& p) {
        return p.squaredDistance(point) < 0.25f;
    }));
}

std::vector<std::string> RootChildNames(Ogre::SceneManager* manager)
{
    std::vector<std::string> names;
    for (const Ogre::Node* child : manager->getRootSceneNode()->getChildren())
        names.push_back(child->getName());
    return names;
}

template <typename Manager>
size_t ResourceCount(Manager& manager)
{
    auto resources = manager.getResourceIterator();
    return static_cast<size_t>(std::distance(resources.begin(), resources.end()));
}

// A zone record with a small square pick body around a place.
ZoneRecord TimeZoneFileRecord(uint32_t id, const std::string& name, float latitude, float longitude)
{
    std::vector<TimeZoneKit::Vec> ring = {TimeZoneKit::Surface(latitude - 1, longitude - 1),
                                          TimeZoneKit::Surface(latitude - 1, longitude + 1),
                                          TimeZoneKit::Surface(latitude + 1, longitude + 1),
                                          TimeZoneKit::Surface(latitude + 1, longitude - 1)};
    return ZoneRecord{id, 0, name, ring, {{ring, TimeZoneKit::FanIndices(ring.size())}}};
}
}

TEST_F(TimeZoneFileTest, TheKitFileGivesEveryZoneWithItsOutlinePickGeometryAndOffsetNow)
{
    ASSERT_TRUE(layer->LoadBinary("timezones.bin"));
    const auto& zones = layer->GetZones();
    ASSERT_EQ(TimeZoneKit::Zones().size(), zones.size());
    for (const TimeZoneKit::Zone& kit : TimeZoneKit::Zones())
    {
        // Japan's 5-byte name is followed by 3 bytes of padding, Hongkong's 8 by none.
        ASSERT_EQ(1u, zones.count(kit.name)) << kit.name;
        const Orbelline3D::CTimeZone& zone = *zones.at(kit.name);
        EXPECT_EQ(kit.id, zone.id);
        EXPECT_EQ(kit.ring.size() + 1, zone.outline.size()) << kit.name;
        ASSERT_EQ(1u, zone.pickObjects.size());
        EXPECT_EQ(kit.ring.size(), zone.pickObjects[0]->GetLocalVertices().size());
    }
    EXPECT_EQ(32400, Offset(*layer, "Japan"));
    EXPECT_EQ(28800, Offset(*layer, "Hongkong"));
    ASSERT_NE(nullptr, layer->GetBorderLine(0));
    EXPECT_GT(VertexCount(layer->GetBorderLine(0)), 400u);
    EXPECT_EQ(0u, VertexCount(layer->GetBorderLine(1)));
    EXPECT_EQ(0u, VertexCount(layer->GetHighlightLine()));
}

TEST_F(TimeZoneFileTest, TwentyThousandBorderPointsSplitIntoTwoBatchesSharingOnePoint)
{
    std::vector<TimeZoneKit::Vec> border;
    for (int i = 0; i < 20000; ++i)
        border.push_back(TimeZoneKit::Surface(0.0f, -179.0f + 358.0f * static_cast<float>(i) / 20000.0f));
    ASSERT_TRUE(layer->LoadBinary(WriteFile("long.bin", FileBytes(border, {}))));
    const std::vector<Ogre::Vector3> first = DrawnPoints(layer->GetBorderLine(0));
    const std::vector<Ogre::Vector3> second = DrawnPoints(layer->GetBorderLine(1));
    ASSERT_EQ(15001u, first.size());
    ASSERT_EQ(5000u, second.size());
    EXPECT_TRUE(first.back().positionEquals(second.front(), 1e-3f));
    const TimeZoneKit::Vec last = border.back();
    EXPECT_TRUE(second.back().positionEquals(Ogre::Vector3(last[0], last[1], last[2]), 1e-3f));
}

TEST_F(TimeZoneFileTest, ABatchPastWhatALineTakesOrPastTheSecondIsRefusedWithALogLine)
{
    // 40,000 points: the second batch would take 25,000, past the 16,384 of 16-bit indices.
    std::vector<TimeZoneKit::Vec> border;
    for (int i = 0; i < 40000; ++i)
        border.push_back(TimeZoneKit::Surface(-60.0f + 120.0f * static_cast<float>(i) / 40000.0f, 0.0f));
    LogCapture log;
    ASSERT_TRUE(layer->LoadBinary(WriteFile("longer.bin", FileBytes(border, {}))));
    EXPECT_EQ(15001u, DrawnPoints(layer->GetBorderLine(0)).size());
    EXPECT_EQ(0u, VertexCount(layer->GetBorderLine(1)));
    EXPECT_EQ(1u, log.LinesStartingWith("Orbelline3D::CLineRenderable* Orbelline3D::CTimeZonesSystem::CreateLines")
                      .size())
        << ::testing::PrintToString(log.Lines());

    // Three zones of 16,000 points each make three batches; the third has no line.
    std::vector<TimeZoneKit::Zone> zones;
    for (const char* name : {"Alpha", "Beta", "Gamma"})
    {
        TimeZoneKit::Zone zone{name, std::string(name) + "01", 0, {}};
        const float longitude = -120.0f + 100.0f * static_cast<float>(zones.size());
        for (int i = 0; i < 16000; ++i)
        {
            const float angle = 6.2831853f * static_cast<float>(i) / 16000.0f;
            zone.ring.push_back(TimeZoneKit::Surface(20.0f * std::sin(angle), longitude + 20.0f * std::cos(angle)));
        }
        zones.push_back(zone);
    }
    ASSERT_TRUE(TimeZoneKit::WriteSceneFile(m_Files + "/three.SSS", zones));
    auto fresh = std::make_unique<Orbelline3D::CTimeZonesSystem>(&tuning, m_Root.GetSceneManager());
    log.Clear();
    fresh->LoadSSS(m_Files + "/three.SSS");
    fresh->BuildGeometry();
    EXPECT_EQ(16001u, DrawnPoints(fresh->GetBorderLine(0)).size());
    EXPECT_EQ(16001u, DrawnPoints(fresh->GetBorderLine(1)).size());
    EXPECT_EQ(1u, log.LinesStartingWith("void Orbelline3D::CTimeZonesSystem::BuildGeometry()").size());
    EXPECT_TRUE(log.Contains("Batch 2 of 16002 points left out")) << ::testing::PrintToString(log.Lines());
}

TEST_F(TimeZoneFileTest, ADuplicateNameKeepsTheFirstZone)
{
    ASSERT_TRUE(layer->LoadBinary(WriteFile(
        "twice.bin", FileBytes({}, {TimeZoneFileRecord(11, "Japan", 36, 140), TimeZoneFileRecord(12, "Japan", 0, 0),
                                    TimeZoneFileRecord(13, "TZ_ab", 10, 10)}))));
    ASSERT_EQ(2u, layer->GetZones().size());
    EXPECT_EQ(11u, layer->GetZones().at("Japan")->id);
    EXPECT_EQ(32400, Offset(*layer, "Japan"));
}

TEST_F(TimeZoneFileTest, AFileNotWellFormedIsRefusedWholeAndTheFallbackRuns)
{
    std::vector<uint8_t> kit = TimeZoneKit::KitFileBytes();
    std::vector<uint8_t> countPastEnd = FileBytes({}, {TimeZoneFileRecord(1, "Japan", 36, 140)});
    countPastEnd[4] = 200; // the zone count
    ZoneRecord farIndex = TimeZoneFileRecord(1, "Japan", 36, 140);
    farIndex.picks[0].indices[2] = 70000;
    ZoneRecord pastVertices = TimeZoneFileRecord(1, "Japan", 36, 140);
    pastVertices.picks[0].indices[2] = 4;
    std::vector<uint8_t> oddBorder = FileBytes({TimeZoneKit::Surface(0, 0)}, {});
    oddBorder[0] = 13;
    std::vector<uint8_t> longName = FileBytes({}, {TimeZoneFileRecord(1, "Japan", 36, 140)});
    longName[4 + 4 + 12] = 0xFF; // the name length's low byte
    longName[4 + 4 + 15] = 0x7F;
    // The first pick box's minimum x: past the border size, the zone count,
    // Japan's record head (16), name (8), outline (4 + 48), pick count, pose (40).
    const size_t boxMinimumX = 4 + 4 + 16 + 8 + 52 + 4 + 40;
    const auto withBoxMinimumX = [&](float value) {
        std::vector<uint8_t> bytes = FileBytes({}, {TimeZoneFileRecord(1, "Japan", 36, 140)});
        std::memcpy(bytes.data() + boxMinimumX, &value, sizeof value);
        return bytes;
    };
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"inverted.bin", withBoxMinimumX(1e9f)},
        {"nan.bin", withBoxMinimumX(std::nanf(""))},
        {"half.bin", std::vector<uint8_t>(kit.begin(), kit.begin() + static_cast<std::ptrdiff_t>(kit.size() / 2))},
        {"cut.bin", std::vector<uint8_t>(kit.begin(), kit.end() - 1)},
        {"count.bin", countPastEnd},
        {"index.bin", FileBytes({}, {TimeZoneFileRecord(2, "Hongkong", 22, 114), farIndex})},
        {"vertex.bin", FileBytes({}, {pastVertices})},
        {"odd.bin", oddBorder},
        {"name.bin", longName},
        {"empty.bin", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_unique<Orbelline3D::CTimeZonesSystem>(&tuning, m_Root.GetSceneManager());
        LogCapture log;
        EXPECT_FALSE(fresh->LoadBinary(WriteFile(c.name, c.bytes)));
        EXPECT_TRUE(fresh->GetZones().empty());
        EXPECT_EQ(nullptr, fresh->GetBorderLine(0));
        EXPECT_EQ(1u, log.Lines().size()) << ::testing::PrintToString(log.Lines());
        fresh->LoadSSS("timezones.SSS");
        fresh->BuildGeometry();
        EXPECT_EQ(1u, fresh->GetZones().count("Asia/Kolkata"));
    }
    EXPECT_FALSE(layer->LoadBinary("missing.bin"));
}

TEST_F(TimeZoneFileTest, TheFallbackNamesZonesDrawsSharedBordersOnceAndLeavesNoScratchBehind)
{
    LogCapture log;
    layer->LoadSSS("timezones.SSS");
    layer->BuildGeometry();
    const auto& zones = layer->GetZones();
    EXPECT_EQ(1u, zones.count("Asia/Kolkata_"));
    EXPECT_EQ(1u, zones.count("Europe-Berlin"));
    EXPECT_EQ(TimeZoneKit::Zones().size() + 2, zones.size());
    EXPECT_TRUE(log.Contains("Skipping NoDigits.")) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("Points too close (Asia/Kolkata_12[2]).")) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(19800, Offset(*layer, "Asia/Kolkata"));
    EXPECT_EQ(0, Offset(*layer, "Asia/Kolkata_"));
    EXPECT_TRUE(zones.at("Asia/Kolkata")->polylines.empty());

    // Kolkata and Hongkong share longitude 90 from latitude 15 to 30.
    const Ogre::Vector3 shared = At(22, 90);
    EXPECT_EQ(1u, CountNear(DrawnPoints(layer->GetBorderLine(0)), shared));
    for (const char* name : {"Asia/Kolkata", "Hongkong"})
    {
        const auto& outline = zones.at(name)->outline;
        EXPECT_EQ(1u, CountNear(outline, shared)) << name;
        const std::vector<TimeZoneKit::Zone> kit = TimeZoneKit::Zones();
        const size_t ring = std::find_if(kit.begin(), kit.end(), [name](const TimeZoneKit::Zone& z) {
                                return z.name == name;
                            })->ring.size();
        // The ring closed back to its start after one separator.
        EXPECT_EQ(ring + 2, outline.size()) << name;
    }

    EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("TimeZonesSSS"));
    EXPECT_TRUE(m_Root.GetSceneManager()->hasSceneNode("TZ_Asia/Kolkata03"));
    layer->SelectZoneAt(At(20, 80), false);
    ASSERT_NE(nullptr, layer->GetSelectedZone());
    EXPECT_EQ("Asia/Kolkata", layer->GetSelectedZone()->name);
    m_Root.RenderFrame();
    m_Root.RenderFrame();
}

TEST_F(TimeZoneFileTest, TheLayerLeavesNothingBehindWhenItGoes)
{
    Ogre::SceneManager* manager = m_Root.GetSceneManager();
    layer.reset();
    const std::vector<std::string> nodes = RootChildNames(manager);
    const size_t materials = ResourceCount(Ogre::MaterialManager::getSingleton());
    const size_t meshes = ResourceCount(Ogre::MeshManager::getSingleton());
    const size_t managers = Ogre::Root::getSingleton().getSceneManagers().size();

    layer = std::make_unique<Orbelline3D::CTimeZonesSystem>(&tuning, manager);
    layer->LoadSSS("timezones.SSS");
    layer->BuildGeometry();
    layer->Show(false);
    layer->SelectZoneAt(At(20, 80), true);
    clock.delta = 0.1f;
    layer->Update();
    m_Root.RenderFrame();
    ASSERT_GT(RootChildNames(manager).size(), nodes.size() + 1) << "the layer's node and its zones' nodes";

    layer.reset();
    EXPECT_EQ(nodes, RootChildNames(manager));
    EXPECT_EQ(materials, ResourceCount(Ogre::MaterialManager::getSingleton()));
    EXPECT_EQ(meshes, ResourceCount(Ogre::MeshManager::getSingleton()));
    EXPECT_EQ(managers, Ogre::Root::getSingleton().getSceneManagers().size());
    EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("TimeZonesSSS"));
    // The links went with it: changing their values reaches no layer.
    for (const char* name : {"TimeZones.LineWidth", "TimeZones.Color.g", "TimeZones.ColorActive.r", "TimeZones.MinAlpha",
                             "Atmosphere.Lighting.TimeZonesShadeStrength", "TimeZones.AnimationDuration",
                             "TimeZones.ClockAnimation.Duration", "OrbellineRadius", "TimeZones.UpdateDelay"})
        tuning.SetParameter(name, 0.5f);
    m_Root.RenderFrame();
}
