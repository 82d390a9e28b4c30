#include "EffectsTestKit.h"

#include <Common/Effects/Steam/CSteamParticleSystem.h>

#include <LogCapture.h>

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSubMesh.h>
#include <OgreTextureManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

using Wraithmoor3D::CSteamParticleSystem;
using Wraithmoor3D::TSteamParticle;

class SteamTest : public ::testing::Test
{
protected:
    SteamTest() { CSteamParticleSystem::StepAccumulator() = 0.0f; }
    ~SteamTest() override { CSteamParticleSystem::StepAccumulator() = 0.0f; }

    // A steam system over a cauldron node 400 ahead of the camera, set up as a scene sets it.
    std::unique_ptr<CSteamParticleSystem> MakeSteam(const std::string& prefix = "Steam")
    {
        auto steam = std::make_unique<CSteamParticleSystem>();
        steam->renderer.SetTexture(Ogre::TextureManager::getSingleton().load("WaterParticle.tga", "General"));
        steam->renderer.sceneManager = m_Root.GetSceneManager();
        steam->emitter.node = Cauldron();
        steam->options.appearTimeFactor = 1.0f;
        steam->AddToTuningControl(prefix, &m_Root.tuning);
        return steam;
    }

    Ogre::SceneNode* Cauldron()
    {
        Ogre::SceneManager* manager = m_Root.GetSceneManager();
        if (!manager->hasSceneNode("Dummy_cauldron01"))
            manager->getRootSceneNode()->createChildSceneNode("Dummy_cauldron01", Ogre::Vector3(0, 400, -100));
        return manager->getSceneNode("Dummy_cauldron01");
    }

    static float OldestAge(const CSteamParticleSystem& steam)
    {
        float oldest = 0.0f;
        for (const TSteamParticle& particle : steam.list->Particles())
            oldest = std::max(oldest, particle.age);
        return oldest;
    }

    EffectsTestRoot m_Root;
};

TEST_F(SteamTest, EverySystemStepsFromOneShareOfTimeInThirtieths)
{
    const auto steam = MakeSteam();
    steam->Update(0.07f);
    // Born in the first step, stepped once in the second.
    EXPECT_FLOAT_EQ(0.03f, OldestAge(*steam));
    EXPECT_NEAR(0.01f, CSteamParticleSystem::StepAccumulator(), 1e-6f);

    CSteamParticleSystem::StepAccumulator() = 0.0f;
    const auto first = MakeSteam("First");
    const auto second = MakeSteam("Second");
    const auto third = MakeSteam("Third");
    first->Update(0.01f);
    second->Update(0.01f);
    third->Update(0.01f);
    EXPECT_EQ(0u, first->list->Size());
    EXPECT_EQ(0u, second->list->Size());
    EXPECT_GT(third->list->Size(), 0u);
}

TEST_F(SteamTest, WithoutDispersionThePuffsRiseStraightFromTheDisc)
{
    m_Root.tuning.GetParameter("Steam.Emitter.AreaRadius", 300.0f);
    const auto steam = MakeSteam();
    steam->Update(0.3f);
    ASSERT_GT(steam->list->Size(), 3u);
    for (const TSteamParticle& particle : steam->list->Particles())
    {
        EXPECT_FLOAT_EQ(0.0f, particle.velocity.x);
        EXPECT_FLOAT_EQ(0.0f, particle.velocity.y);
        EXPECT_GT(particle.velocity.z, 0.0f);
        EXPECT_LE(Ogre::Vector2(particle.position.x, particle.position.y - 400.0f).length(), 300.0f + 1e-2f);
    }
}

TEST_F(SteamTest, TheMeshDrawsTheLivePuffsUpToItsRoom)
{
    // Puffs close together that show at once.
    m_Root.tuning.GetParameter("Steam.Emitter.AreaRadius", 50.0f);
    m_Root.tuning.GetParameter("Steam.ParticleStartTransparenceTime", 0.01f);
    const auto steam = MakeSteam();
    steam->Update(0.3f);
    steam->renderer.UpdateShaderParameters();
    const ParticleQuadGeometry& geometry = steam->renderer.GetGeometry();
    ASSERT_TRUE(geometry.Exists());
    EXPECT_EQ(0, geometry.GetEntity()->getName().rfind("SteamParticles", 0));
    EXPECT_EQ(60, geometry.GetEntity()->getRenderQueueGroup());
    EXPECT_EQ("SteamParticle", geometry.GetMesh()->getSubMesh(0)->getMaterialName());
    EXPECT_EQ(Ogre::HardwareIndexBuffer::IT_32BIT, geometry.GetMesh()->getSubMesh(0)->indexData->indexBuffer->getType());
    EXPECT_EQ(steam->list->Size() * 6, geometry.GetMesh()->getSubMesh(0)->indexData->indexCount);
    EXPECT_GT(m_Root.LitPixels(), 0);

    // Appear times of 0 bring the mesh's room of puffs in each step; two steps outgrow it.
    m_Root.tuning.SetParameter("Steam.ParticleAppearTimeFrom", 0.0f);
    m_Root.tuning.SetParameter("Steam.ParticleAppearTimeTo", 0.0f);
    steam->Update(0.06f);
    steam->renderer.UpdateShaderParameters();
    EXPECT_GT(steam->list->Size(), 30000u);
    EXPECT_EQ(180000u, geometry.GetMesh()->getSubMesh(0)->indexData->indexCount);
}

// A 2 x 2 atlas of four cells: each live puff draws the quarter of its cell,
// corners in turn; a dead record is a quad of no size until it is reborn.
TEST_F(SteamTest, EachPuffDrawsItsQuarterOfTheAtlasAndADeadOneCollapses)
{
    for (const auto& [name, value] : {std::pair<const char*, float>{"Steam.Renderer.NumWidthParticles", 2.0f},
                                      {"Steam.Renderer.NumHeightParticles", 2.0f},
                                      {"Steam.Renderer.NumParticlesOnTexture", 4.0f},
                                      {"Steam.ParticleLifeTimeFrom", 0.05f},
                                      {"Steam.ParticleLifeTimeTo", 0.05f},
                                      {"Steam.ParticleAppearTimeFrom", 0.05f},
                                      {"Steam.ParticleAppearTimeTo", 0.05f}})
        m_Root.tuning.GetParameter(name, value);
    const auto steam = MakeSteam();
    constexpr size_t kRoom = 64;
    Ogre::DefaultHardwareVertexBuffer buffer(nullptr, Wraithmoor3D::CSteamParticleSimpleList::kVertexSize, 4 * kRoom,
                                             Ogre::HardwareBuffer::HBU_DYNAMIC);
    const size_t quadSize = 4 * Wraithmoor3D::CSteamParticleSimpleList::kVertexSize;
    std::set<std::pair<size_t, size_t>> cellsSeen;
    size_t deadSeen = 0;
    for (int step = 0; step < 200 && (cellsSeen.size() < 4 || deadSeen == 0); ++step)
    {
        steam->Update(CSteamParticleSystem::kStep);
        const std::vector<uint8_t> junk(buffer.getSizeInBytes(), 0xAB);
        buffer.writeData(0, junk.size(), junk.data());
        const size_t written = steam->list->Render(buffer);
        ASSERT_EQ(std::min(kRoom, steam->list->Size()), written);
        std::vector<uint8_t> data(written * quadSize);
        buffer.readData(0, data.size(), data.data());
        for (size_t i = 0; i < written; ++i)
        {
            const TSteamParticle& particle = steam->list->Particles()[i];
            for (size_t corner = 0; corner < 4; ++corner)
            {
                float sizeAndCorner[3];
                std::memcpy(sizeAndCorner, &data[i * quadSize + corner * (quadSize / 4) + 32], sizeof(sizeAndCorner));
                if (particle.dead)
                {
                    EXPECT_EQ(0.0f, sizeAndCorner[0]) << "record " << i;
                    continue;
                }
                const float u = 0.5f * static_cast<float>(particle.atlasColumn + (corner == 1 || corner == 2));
                const float v = 0.5f * static_cast<float>(particle.atlasRow + (corner >= 2));
                EXPECT_EQ(u, sizeAndCorner[1]) << "record " << i << " corner " << corner;
                EXPECT_EQ(v, sizeAndCorner[2]) << "record " << i << " corner " << corner;
            }
            if (particle.dead)
                ++deadSeen;
            else
                cellsSeen.insert({particle.atlasColumn, particle.atlasRow});
        }
    }
    EXPECT_EQ(4u, cellsSeen.size());
    EXPECT_GT(deadSeen, 0u);
}

// Without atlas values (each reads as 1) the puffs draw the upper left
// quarter of the texture, not the whole of it.
TEST_F(SteamTest, WithoutAtlasValuesEveryPuffDrawsTheFirstQuarter)
{
    m_Root.tuning.GetParameter("Steam.ParticleLifeTimeFrom", 1.0f);
    m_Root.tuning.GetParameter("Steam.ParticleLifeTimeTo", 1.0f);
    const auto steam = MakeSteam();
    steam->Update(0.3f);
    ASSERT_GT(steam->list->Size(), 0u);
    constexpr size_t kRoom = 16;
    Ogre::DefaultHardwareVertexBuffer buffer(nullptr, Wraithmoor3D::CSteamParticleSimpleList::kVertexSize, 4 * kRoom,
                                             Ogre::HardwareBuffer::HBU_DYNAMIC);
    const size_t quadSize = 4 * Wraithmoor3D::CSteamParticleSimpleList::kVertexSize;
    const size_t written = steam->list->Render(buffer);
    std::vector<uint8_t> data(written * quadSize);
    buffer.readData(0, data.size(), data.data());
    const float corners[4][2] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.5f}};
    for (size_t i = 0; i < written; ++i)
    {
        ASSERT_FALSE(steam->list->Particles()[i].dead);
        for (size_t corner = 0; corner < 4; ++corner)
        {
            float uv[2];
            std::memcpy(uv, &data[i * quadSize + corner * (quadSize / 4) + 36], sizeof(uv));
            EXPECT_EQ(corners[corner][0], uv[0]) << "record " << i << " corner " << corner;
            EXPECT_EQ(corners[corner][1], uv[1]) << "record " << i << " corner " << corner;
        }
    }
}

TEST_F(SteamTest, WithoutItsNodeOrMaterialTheSteamSaysSoOnceAndStaysAway)
{
    LogCapture log;
    const auto steam = MakeSteam();
    steam->emitter.node = nullptr;
    steam->Update(1.0f);
    steam->Update(1.0f);
    EXPECT_EQ(0u, steam->list->Size());
    EXPECT_EQ(1u, log.LinesStartingWith("CSteamParticleSystem error: the emitter has no scene node").size());

    Ogre::MaterialManager::getSingleton().remove("SteamParticle", "General");
    const auto unmaterialised = MakeSteam("Other");
    unmaterialised->Update(0.3f);
    unmaterialised->renderer.UpdateShaderParameters();
    unmaterialised->renderer.UpdateShaderParameters();
    EXPECT_FALSE(unmaterialised->renderer.GetGeometry().Exists());
    EXPECT_EQ(1u, log.LinesStartingWith("CSteamParticleRenderer error: no material \"SteamParticle\"").size());
}
