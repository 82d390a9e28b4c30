// The haunted walk's lit windows: how windows make rooms, how many rooms
// light and for how long, when ghosts pass, and the kit's windows as the
// scene sets them up.
#include "WalkScene.h"

#include "Walks/Wraithmoor/WindowsGlowSystem.h"
#include "Walks/Wraithmoor/Wraithmoor.h"

#include <KitText.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
using Wraithmoor3D::WindowsGlowSystem;

Wraithmoor& WraithmoorWindowsSceneOf(const SceneHarness& harness)
{
    return *static_cast<Wraithmoor*>(harness.App());
}

std::unique_ptr<SceneHarness> WraithmoorWindowsLoadWalk(WalkScene walk)
{
    Wraithmoor::ForgetRememberedCamera();
    return walk.Load(new Wraithmoor());
}

// Window entities of the test's own, one per name, in the scene of the harness.
void AddWindows(WindowsGlowSystem& glow, Ogre::SceneManager* manager, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        Ogre::Entity* entity = manager->createEntity(name, Ogre::SceneManager::PT_PLANE);
        manager->getRootSceneNode()->createChildSceneNode()->attachObject(entity);
        glow.AddWindow(entity);
    }
}

int VisibleRooms(const WindowsGlowSystem& glow)
{
    int visible = 0;
    for (const WindowsGlowSystem::TWindowRoom& room : glow.GetRooms())
        visible += !room.windows.empty() && room.windows.front().entity->getVisible() ? 1 : 0;
    return visible;
}

// Runs the system for a span of engine time in harness frames of a step; checks at
// every frame that at most max rooms are lit, that the lit rooms are those
// shown, and that a room that went dark stays dark at least minimumDark
// seconds. Answers how often a room lit.
int RunRooms(SceneHarness& harness, WindowsGlowSystem& glow, float seconds, float step, int max, float minimumDark)
{
    std::map<size_t, float> darkSince;
    int lightings = 0;
    const int frames = static_cast<int>(seconds / step);
    float now = 0.0f;
    std::vector<bool> wasLit(glow.GetRooms().size(), false);
    for (int frame = 0; frame < frames; ++frame)
    {
        harness.Frame();
        now += step;
        glow.UpdateGhosts();
        glow.UpdateWindows();
        EXPECT_LE(glow.GetLitRooms(), max) << "at " << now << " s";
        EXPECT_EQ(glow.GetLitRooms(), VisibleRooms(glow));
        for (size_t room = 0; room < glow.GetRooms().size(); ++room)
        {
            const bool lit = glow.GetRooms()[room].lit;
            if (wasLit[room] && !lit)
                darkSince[room] = now;
            if (!wasLit[room] && lit)
            {
                ++lightings;
                if (darkSince.count(room))
                {
                    EXPECT_GE(now - darkSince[room], minimumDark) << "room " << room + 1 << " relit at " << now;
                }
            }
            wasLit[room] = lit;
        }
    }
    return lightings;
}
}

TEST(WraithmoorWindowsTest, WindowsJoinTheRoomTheirNameGivesInAnyOrder)
{
    auto harness = WraithmoorWindowsLoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    WindowsGlowSystem glow;
    Ogre::SceneManager* manager = harness->App()->sceneManager;
    AddWindows(glow, manager, {"Test_glow02_01", "Test_glow01_01", "Test_glow02_02", "Test_glow00_01", "Test_glowA"});
    ASSERT_EQ(2u, glow.GetRooms().size());
    EXPECT_EQ(1u, glow.GetRooms()[0].windows.size());
    EXPECT_EQ(2u, glow.GetRooms()[1].windows.size()) << "room 2 keeps its first window";
    EXPECT_EQ("Test_glow01_01", glow.GetRooms()[0].windows[0].entity->getName());
    for (const char* name : {"Test_glow00_01", "Test_glowA", "Test_glow01_01"})
        EXPECT_FALSE(manager->getEntity(name)->getVisible()) << name;
    EXPECT_EQ(51, manager->getEntity("Test_glow01_01")->getRenderQueueGroup());
    EXPECT_EQ("BaseWhite_Test_glow01_01", manager->getEntity("Test_glow01_01")->getSubEntity(0)->getMaterialName());
}

TEST(WraithmoorWindowsTest, NeverMoreRoomsLitThanTheMaximumAndADarkRoomWaits)
{
    const struct
    {
        int rooms;
        float maxRooms;
    } cases[] = {{10, 10.0f}, {3, 2.0f}, {3, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rooms) + " rooms, at most " + std::to_string(c.maxRooms));
        WalkScene walk("WraithmoorWallpaper");
        walk.options.step = 0.25f;
        auto harness = WraithmoorWindowsLoadWalk(walk);
        ASSERT_TRUE(harness);
        WindowsGlowSystem glow;
        std::vector<std::string> names;
        for (int room = 1; room <= c.rooms; ++room)
            names.push_back(KitText::Numbered("Test_glow%02d_01", room));
        AddWindows(glow, harness->App()->sceneManager, names);
        TuningControl& tuning = harness->App()->tuning;
        tuning.SetParameter("Test.RoomMaxNumber", c.maxRooms);
        glow.AddToTuningControl(&tuning, "Test");
        // A maximum below 1 counts as 1 (it divides the times).
        const int max = std::max(1, static_cast<int>(c.maxRooms));
        const float minimumDark = 10.0f / static_cast<float>(max) - 0.25f;
        EXPECT_GE(RunRooms(*harness, glow, 120.0f, walk.options.step, max, minimumDark), 3);
    }
}

TEST(WraithmoorWindowsTest, GhostsPassOnlyLitWindows)
{
    for (bool lit : {false, true})
    {
        SCOPED_TRACE(lit ? "lit" : "dark");
        WalkScene walk("WraithmoorWallpaper");
        walk.options.step = 0.25f;
        // Dark: no room has been dark long enough to light within the run.
        walk.Values({"WindowsGlow.RoomLightTime"}, lit ? "WindowsGlow.RoomLightTimeFrom 2\nWindowsGlow.RoomLightTimeTo 60\n"
                                                      : "WindowsGlow.RoomLightTimeFrom 1000\nWindowsGlow.RoomLightTimeTo 1000\n");
        auto harness = WraithmoorWindowsLoadWalk(walk);
        ASSERT_TRUE(harness);
        harness->Frame(120);
        const WindowsGlowSystem& glow = WraithmoorWindowsSceneOf(*harness).GetWindowsGlow();
        int ghosts = 0;
        for (const WindowsGlowSystem::TWindowRoom& room : glow.GetRooms())
            for (const WindowsGlowSystem::TWindowGlow& window : room.windows)
                ghosts += window.offsetSpeed != 0.0f ? 1 : 0;
        EXPECT_EQ(lit, ghosts > 0);
        EXPECT_EQ(lit, glow.GetLitRooms() > 0);
    }
}

TEST(WraithmoorWindowsTest, TheKitsWindowsDrawWithTheirOwnCopyOfTheWindowMaterial)
{
    auto harness = WraithmoorWindowsLoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    harness->Frame(2);
    const WindowsGlowSystem& glow = WraithmoorWindowsSceneOf(*harness).GetWindowsGlow();
    ASSERT_EQ(3u, glow.GetRooms().size());
    EXPECT_EQ(2u, glow.GetRooms()[0].windows.size());
    EXPECT_EQ(2, glow.GetRoomMaxNumber()) << "the kit's value";
    Ogre::Entity* window = harness->App()->sceneManager->getEntity("Windows_glow01_02");
    const Ogre::MaterialPtr material = window->getSubEntity(0)->getMaterial();
    EXPECT_EQ("Window glow 01_Windows_glow01_02", material->getName());
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    ASSERT_TRUE(pass->hasVertexProgram());
    EXPECT_TRUE(pass->getTextureUnitState("Ghost"));
    EXPECT_FALSE(harness->App()->sceneManager->getEntity("Ghost_plane01")->getVisible());
}

// A window drawn by a fixed-function pass (no programs to take the offset or
// the ghost's presence): the ghost still enters and slides; without a
// "Ghost" unit none comes.
TEST(WraithmoorWindowsTest, AGhostPassesAWindowWhosePassHasNoProgram)
{
    auto harness = WraithmoorWindowsLoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    Ogre::SceneManager* manager = harness->App()->sceneManager;
    const Ogre::TexturePtr picture = Ogre::TextureManager::getSingleton().load("ghost01.png", Ogre::RGN_AUTODETECT);
    for (bool ghostUnit : {true, false})
    {
        SCOPED_TRACE(ghostUnit ? "with a Ghost unit" : "without");
        const std::string name = ghostUnit ? "PlainWindow" : "PlainWindowNoGhost";
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, "General");
        material->removeAllTechniques();
        Ogre::Pass* pass = material->createTechnique()->createPass();
        pass->createTextureUnitState("window_glow.png");
        Ogre::TextureUnitState* ghost = ghostUnit ? pass->createTextureUnitState() : nullptr;
        if (ghost)
            ghost->setName("Ghost");
        // Not in the scene: this renderer draws no fixed-function pass.
        Ogre::Entity* entity = manager->createEntity(name, Ogre::SceneManager::PT_PLANE);
        entity->setMaterial(material);
        ASSERT_FALSE(pass->hasVertexProgram());
        ASSERT_FALSE(pass->hasFragmentProgram());

        WindowsGlowSystem::TWindowGlow window(entity);
        window.ShowGhost(picture, 0.5f);
        harness->Frame(4);
        window.UpdateOffset();
        if (!ghostUnit)
        {
            EXPECT_EQ(0.0f, window.offsetSpeed);
            EXPECT_EQ(0.0f, window.textureOffset);
            continue;
        }
        EXPECT_EQ(picture, ghost->_getTexturePtr());
        EXPECT_EQ(0.5f, std::fabs(window.offsetSpeed));
        // It entered at one side, moving towards the other.
        EXPECT_LT(window.offsetSpeed * window.textureOffset, 0.0f);
        EXPECT_LT(std::fabs(window.textureOffset), 1.0f) << "it slid on";
    }
}
