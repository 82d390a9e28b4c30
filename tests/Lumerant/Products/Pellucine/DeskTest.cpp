#include "DeskFixture.h"
#include "FacesScene.h"

#include "Pellucine/Pellucine/CPellucine.h"
#include "Pellucine/Pellucine/PellucineKeys.h"

#include <CRandomBlur.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <OgreMeshManager.h>

#include <algorithm>
#include <regex>
#include <set>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Pellucine3D;

namespace
{
const char* const kDeskUnits[] = {"hour", "min", "sec"};
const char* const kKinds[] = {"LED", "LCD", "TFT", "Flip", "Tube", "Scope"};

// Whether an entity at or below the node is shown.
bool Shows(Ogre::SceneNode* node)
{
    for (unsigned short index = 0; index < node->numAttachedObjects(); ++index)
    {
        if (node->getAttachedObject(index)->isVisible())
            return true;
    }
    for (Ogre::Node* child : node->getChildren())
    {
        if (Shows(static_cast<Ogre::SceneNode*>(child)))
            return true;
    }
    return false;
}

// The desk of the kit under the harness, no face enabled yet.
class DeskTest : public ::testing::Test
{
protected:
    DeskTest() { m_Zone.Set("TZ", "UTC"); }

    void Load()
    {
        m_Desk = new CPellucine();
        m_Harness = LoadFaces(m_Desk);
        ASSERT_TRUE(m_Harness);
        // No switch of its own while a test looks at the blocks.
        m_Desk->m_ClockSystem.m_Interval = 3600.0f;
    }

    // The face kind each position shows: "" for none, "?" for more than one.
    std::array<std::string, 3> ShownFaces() const
    {
        std::array<std::string, 3> shown;
        for (int unit = 0; unit < 3; ++unit)
        {
            for (const char* kind : kKinds)
            {
                const std::string name = "Dummy_" + std::string(kDeskUnits[unit]) + "_" + kind + "01";
                if (m_Desk->sceneManager->hasSceneNode(name) && Shows(m_Desk->sceneManager->getSceneNode(name)))
                    shown[unit] = shown[unit].empty() ? kind : "?";
            }
        }
        return shown;
    }

    // Frames until every position rests on one face.
    void Settle() { m_Harness->Frame(300); }

    ScopedEnvironment m_Zone;
    CPellucine* m_Desk = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(DeskTest, AFaceLoadsOnItsFirstEnableOnlyAndItsBlocksTakeTheDesk)
{
    Load();
    EXPECT_EQ(m_Desk->camera->getName(), "Camera01");
    EXPECT_FALSE(m_Desk->IsFaceLoaded(CPellucine::LED));
    m_Desk->EnableFace(CPellucine::LED, true);
    Settle();
    EXPECT_EQ(ShownFaces(), (std::array<std::string, 3>{"LED", "LED", "LED"}));
    // A second load of the file would make its nodes again and throw.
    m_Desk->EnableFace(CPellucine::LED, false);
    m_Desk->EnableFace(CPellucine::LED, true);
    m_Desk->EnableFace(CPellucine::TFT, true);
    EXPECT_TRUE(m_Desk->IsFaceLoaded(CPellucine::TFT));
    EXPECT_FALSE(m_Desk->IsFaceLoaded(CPellucine::LCD));
    // The new face's blocks wait out of the picture, not behind the shown ones.
    for (int unit = 0; unit < 3; ++unit)
    {
        const ClockBlock& block = m_Desk->m_ClockSystem.Blocks()[static_cast<size_t>(unit)];
        Ogre::SceneNode* waiting =
            m_Desk->sceneManager->getSceneNode("Dummy_" + std::string(kDeskUnits[unit]) + "_TFT01");
        EXPECT_FLOAT_EQ(waiting->getPosition().z, block.m_RestZ + block.m_LowPoint);
        EXPECT_LT(block.m_LowPoint, -200.0f) << "the kit's low point lies below the desk";
    }
    Settle();
    for (const std::string& face : ShownFaces())
        EXPECT_TRUE(face == "LED" || face == "TFT") << face;
}

TEST_F(DeskTest, AQueuedBatchEnablesBeforeItDisables)
{
    Load();
    m_Desk->EnableFace(CPellucine::LED, true);
    Settle();
    // Disabling the only face first would leave the positions nothing to switch to.
    m_Desk->m_PendingFaceChanges = {{CPellucine::LED, false}, {CPellucine::TFT, true}};
    Settle();
    EXPECT_TRUE(m_Desk->m_PendingFaceChanges.empty());
    for (int unit = 0; unit < 3; ++unit)
    {
        const ClockBlock& block = m_Desk->m_ClockSystem.Blocks()[static_cast<size_t>(unit)];
        EXPECT_FALSE(block.IsBusy());
        ASSERT_TRUE(block.m_CurrentNode);
        EXPECT_EQ(block.m_CurrentNode->getName(), "Dummy_" + std::string(kDeskUnits[unit]) + "_TFT01");
    }
}

// Switches asked for to the third face, then faces disabled in one frame
// before the switches start: the target follows when an earlier face goes,
// and a target that goes itself is chosen again among the faces left.
TEST_F(DeskTest, FacesDisabledInOneFrameNeverLeaveASwitchToAFaceThatWent)
{
    using Changes = std::vector<CPellucine::FaceChange>;
    const struct
    {
        const char* what;
        Changes changes;
        const char* shown; // "?": LED or LCD
    } cases[] = {
        {"an earlier face", Changes{{CPellucine::LCD, false}}, "TFT"},
        {"an earlier face and the target", Changes{{CPellucine::LCD, false}, {CPellucine::TFT, false}}, "LED"},
        {"the target", Changes{{CPellucine::TFT, false}}, "?"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Load();
        for (CPellucine::Face face : {CPellucine::LED, CPellucine::LCD, CPellucine::TFT})
            m_Desk->EnableFace(face, true);
        // The first frame shows a face of its choice.
        m_Harness->Frame();
        for (ClockBlock& block : m_Desk->m_ClockSystem.Blocks())
        {
            block.SwitchImmediately(0);
            block.RequestSwitch(false, 2);
            ASSERT_TRUE(block.m_SwitchPending);
        }
        m_Desk->m_PendingFaceChanges = c.changes;
        Settle();
        for (const std::string& face : ShownFaces())
        {
            if (c.shown == std::string("?"))
                EXPECT_TRUE(face == "LED" || face == "LCD") << face;
            else
                EXPECT_EQ(face, c.shown);
        }
        m_Harness.reset();
    }
}

TEST_F(DeskTest, WithEveryFaceDisabledTheBlocksKeepWhatTheyShow)
{
    Load();
    m_Desk->EnableFace(CPellucine::LCD, true);
    Settle();
    m_Desk->EnableFace(CPellucine::LCD, false);
    Settle();
    EXPECT_EQ(ShownFaces(), (std::array<std::string, 3>{"LCD", "LCD", "LCD"}));
}

TEST_F(DeskTest, EveryFaceKindAssemblesAndShowsTheTime)
{
    Load();
    for (int face = 0; face < CPellucine::FaceCount; ++face)
        m_Desk->EnableFace(face, true);
    Settle();
    for (int face = 0; face < CPellucine::FaceCount; ++face)
        EXPECT_TRUE(m_Desk->IsFaceLoaded(face)) << kKinds[face];
    for (const std::string& face : ShownFaces())
        EXPECT_FALSE(face.empty() || face == "?") << face;
}

TEST_F(DeskTest, TwentyFourHourTimeChangesOnlyOnARealChange)
{
    Load();
    m_Desk->EnableFace(CPellucine::Flip, true);
    Settle();
    const bool start = m_Desk->Is24HourTime();
    EXPECT_FALSE(start);
    m_Desk->m_FlipPanels.m_AmPmDirty = false;
    m_Desk->Set24HourTime(start);
    EXPECT_FALSE(m_Desk->m_FlipPanels.m_AmPmDirty);
    m_Desk->Set24HourTime(!start);
    EXPECT_TRUE(m_Desk->m_FlipPanels.m_AmPmDirty);
    EXPECT_EQ(m_Desk->m_FlipPanels.m_TwelveHour, start);
}

TEST(PellucineKeysTest, APeriodNumberGivesItsSecondsAndOneOutOfTheListFifteen)
{
    const std::pair<int, float> cases[] = {{0, 15.0f}, {3, 60.0f}, {5, 300.0f}, {9, 3600.0f}, {12, 15.0f}, {-1, 15.0f}};
    for (const auto& [number, seconds] : cases)
        EXPECT_EQ(Keys::ShufflingPeriodSeconds(number), seconds) << number;
}

TEST_F(DeskTest, TheBeamPostsMeetTheBeamWithoutSharingItsSpace)
{
    // Where two opaque boxes overlap, their faces lying in one plane fight
    // over the depth and the picture shows stripes of both.
    Load();
    Ogre::SceneManager* scene = m_Desk->sceneManager;
    // An entity's box as its vertices span it, without the meshes' padding.
    const auto spanned = [scene](const char* name) {
        const Ogre::AxisAlignedBox padded = scene->getEntity(name)->getWorldBoundingBox(true);
        const Ogre::Real padding = Ogre::MeshManager::getSingleton().getBoundsPaddingFactor();
        const Ogre::Vector3 half = padded.getHalfSize() / (1.0f + 2.0f * padding);
        return Ogre::AxisAlignedBox(padded.getCenter() - half, padded.getCenter() + half);
    };
    const Ogre::AxisAlignedBox beam = spanned("Base_beam01");
    for (const char* name : {"Base_beam_post-280", "Base_beam_post280"})
    {
        ASSERT_TRUE(scene->hasEntity(name)) << name;
        const Ogre::AxisAlignedBox post = spanned(name);
        const Ogre::AxisAlignedBox shared = post.intersection(beam);
        const Ogre::Vector3 size = shared.isNull() ? Ogre::Vector3::ZERO : shared.getSize();
        EXPECT_LT(std::min({size.x, size.y, size.z}), 0.01f) << name << " shares " << size;
        // The post still carries the beam: the two touch.
        const Ogre::Vector3 margin(0.01f);
        EXPECT_TRUE(Ogre::AxisAlignedBox(post.getMinimum() - margin, post.getMaximum() + margin).intersects(beam)) << name;
    }
}

// The LED face's marks and separators hang in its hour and minute blocks; the
// face updates while one of its blocks is seen. A block that went stays
// hidden whole, so the face is unseen (and no longer updated) once all went.
TEST_F(DeskTest, AFaceWhoseBlocksAllWentIsSeenNoMore)
{
    Load();
    m_Desk->EnableFace(CPellucine::LED, true);
    m_Desk->EnableFace(CPellucine::TFT, true);
    m_Harness->Frame();
    auto& blocks = m_Desk->m_ClockSystem.Blocks();
    const auto showAll = [&](const char* kind) {
        for (int unit = 0; unit < 3; ++unit)
        {
            ClockBlock& block = blocks[static_cast<size_t>(unit)];
            block.SwitchImmediately(block.CandidateIndex(
                m_Desk->sceneManager->getSceneNode("Dummy_" + std::string(kDeskUnits[unit]) + "_" + kind + "01")));
        }
    };
    showAll("LED");
    m_Harness->Frame(2);
    ASSERT_EQ(ShownFaces(), (std::array<std::string, 3>{"LED", "LED", "LED"}));
    // The hour goes first; the minute and second blocks keep the face updating.
    blocks[0].SwitchImmediately(blocks[0].CandidateIndex(m_Desk->sceneManager->getSceneNode("Dummy_hour_TFT01")));
    m_Harness->Frame(2);
    EXPECT_EQ(ShownFaces(), (std::array<std::string, 3>{"TFT", "LED", "LED"}));
    showAll("TFT");
    m_Harness->Frame(3);
    EXPECT_EQ(ShownFaces(), (std::array<std::string, 3>{"TFT", "TFT", "TFT"}));
}

// The tube glow's list from the face's assembly (desk parts, tube bodies,
// every digit) lasts until the first update: from then on each update lists
// the digits lit in that frame, each once, and the desk never glows.
TEST_F(DeskTest, TheTubeGlowHoldsTheLitDigitsOnly)
{
    Load();
    m_Desk->EnableFace(CPellucine::Tube, true);
    const CGlowManual& glow = m_Desk->m_TubeGlow;
    ASSERT_TRUE(glow.IsInitialised());
    const std::vector<Ogre::MovableObject*> setUp = glow.GetGlowObjects();
    Ogre::Entity* block = m_Desk->sceneManager->getEntity("Base_concrblock01");
    ASSERT_NE(std::find(setUp.begin(), setUp.end(), block), setUp.end());
    m_Harness->Frame(3);
    const std::vector<Ogre::MovableObject*>& objects = glow.GetGlowObjects();
    EXPECT_EQ(std::find(objects.begin(), objects.end(), block), objects.end());
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(std::set<Ogre::MovableObject*>(objects.begin(), objects.end()).size(), objects.size());
    // The digit entities are named after their nodes: "Tube_<unit><1|2>_<value>...".
    const std::regex digit("Tube_(hour|min|sec)[12]_\\d.*");
    for (Ogre::MovableObject* object : objects)
    {
        EXPECT_TRUE(std::regex_match(object->getName(), digit)) << object->getName();
        EXPECT_EQ(static_cast<Ogre::Entity*>(object)->getSubEntity(0)->getMaterialName(), "Tube 01")
            << object->getName() << " is an unlit digit";
    }
}

// The lit tube digits glow over the desk: without the glow's rectangles the
// same frame is darker.
TEST_F(DeskTest, TheTubeFaceGlows)
{
    Load();
    m_Desk->EnableFace(CPellucine::Tube, true);
    m_Harness->Frame();
    ShowFaceOnEveryBlock(*m_Desk, "Tube");
    m_Harness->Frame(3);
    ASSERT_TRUE(m_Desk->m_TubeGlow.IsInitialised());
    const auto brightness = [this] {
        long sum = 0;
        for (uint8_t value : m_Harness->Pixels())
            sum += value;
        return sum;
    };
    const long glowing = brightness();
    m_Desk->tuning.SetParameter("TubeClock.Glow.NumAdds", 0.0f);
    m_Harness->Frame();
    const long plain = brightness();
    EXPECT_GT(glowing, plain + plain / 100) << "glowing " << glowing << ", plain " << plain;
}

// The lit digits take a small part of the picture, and the glow's blur
// shades only around them: with its texture made white all over, the blur
// passes the white on there only.
TEST_F(DeskTest, TheTubeGlowBlursOnlyAroundTheLitDigits)
{
    Load();
    m_Desk->EnableFace(CPellucine::Tube, true);
    m_Harness->Frame();
    ShowFaceOnEveryBlock(*m_Desk, "Tube");
    m_Harness->Frame(3);
    CRandomBlur* blur = m_Desk->m_TubeGlow.GetBlur();
    ASSERT_TRUE(blur);
    m_Desk->m_TubeGlow.GetTexture()->getBuffer()->getRenderTarget()->getViewport(0)->clear(
        Ogre::FBT_COLOUR, Ogre::ColourValue::White);
    blur->rendered = false;
    const Ogre::TexturePtr blurred = blur->Render();
    std::vector<uint8_t> pixels(blurred->getWidth() * blurred->getHeight() * 4);
    blurred->getBuffer()->blitToMemory(
        Ogre::PixelBox(blurred->getWidth(), blurred->getHeight(), 1, Ogre::PF_BYTE_RGBA, pixels.data()));
    size_t white = 0;
    for (size_t at = 0; at < pixels.size(); at += 4)
        white += pixels[at] > 128 ? 1 : 0;
    EXPECT_GT(white, 0u);
    EXPECT_LT(white, pixels.size() / 4 / 2);
}
