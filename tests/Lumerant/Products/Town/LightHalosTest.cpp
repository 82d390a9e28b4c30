#include "SystemsScene.h"

#include "Town/Batches/StaticBatchMesh.h"
#include "Town/Halos/LightHalos.h"

#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using Town3D::LightHalos;
using Town3D::StaticBatchMesh;

namespace
{
std::vector<uint8_t> VertexBytes(const StaticBatchMesh& mesh)
{
    const auto& buffer = mesh.GetVertexBuffer();
    std::vector<uint8_t> bytes(buffer->getSizeInBytes());
    buffer->readData(0, bytes.size(), bytes.data());
    return bytes;
}

std::vector<uint32_t> LightHalosIndices(const StaticBatchMesh& mesh)
{
    const auto& buffer = mesh.GetIndexBuffer();
    std::vector<uint32_t> indices(buffer->getNumIndexes());
    buffer->readData(0, buffer->getSizeInBytes(), indices.data());
    return indices;
}

std::vector<float> FloatsAt(const std::vector<uint8_t>& bytes, size_t offset, size_t count)
{
    std::vector<float> values(count);
    std::memcpy(values.data(), bytes.data() + offset, count * sizeof(float));
    return values;
}
}

TEST(LightHalos, OneQuadPerMarkerGroupByGroupWithTheGroupsLook)
{
    SystemsScene scene;
    scene.Tuning().SetParameter("Halo.A.color.r", 1.0f);
    scene.Tuning().SetParameter("Halo.A.color.g", 0.5f);
    scene.Tuning().SetParameter("Halo.A.color.b", 0.25f);
    scene.Tuning().SetParameter("Halo.A.color.a", 1.0f);
    scene.Tuning().SetParameter("Halo.A.size", 0.7f);
    scene.Tuning().SetParameter("Halo.A.shift", 0.2f);
    scene.Tuning().SetParameter("Halo.A.unityDistance", 15.0f);
    const int counterBefore = NextUniqueNameNumber();
    LightHalos halos;
    halos.Init(scene.Manager(), scene.Tuning(), "Halo");

    ASSERT_NE(halos.GetMesh(), nullptr);
    const StaticBatchMesh& mesh = *halos.GetMesh();
    EXPECT_EQ(mesh.GetMesh()->getName(), "LightHalos" + std::to_string(counterBefore + 1));
    EXPECT_EQ(mesh.GetEntity()->getRenderQueueGroup(), 70);
    const Ogre::SubMesh* subMesh = mesh.GetMesh()->getSubMesh(0);
    EXPECT_FALSE(subMesh->useSharedVertices);
    EXPECT_EQ(subMesh->vertexData->vertexCount, 12u);
    EXPECT_EQ(subMesh->vertexData->vertexDeclaration->getVertexSize(0), LightHalos::kVertexSize);
    EXPECT_EQ(subMesh->indexData->indexCount, 18u);
    EXPECT_EQ(mesh.GetIndexBuffer()->getType(), Ogre::HardwareIndexBuffer::IT_32BIT);
    EXPECT_TRUE(mesh.GetMesh()->getBounds().isInfinite());

    const std::vector<uint32_t> indices = LightHalosIndices(mesh);
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 3, 1, 1, 3, 2, 4, 7, 5, 5, 7, 6, 8, 11, 9, 9, 11, 10}));

    // Group A (Halo_A_01, then Halo_A_02 below Halo_B_01), then group B.
    const std::vector<uint8_t> bytes = VertexBytes(mesh);
    const size_t halo = 4 * LightHalos::kVertexSize;
    EXPECT_EQ(FloatsAt(bytes, 0, 3), (std::vector<float>{-3, 0, 3}));
    EXPECT_EQ(FloatsAt(bytes, halo, 3), (std::vector<float>{3, 0, 4.5f}));
    EXPECT_EQ(FloatsAt(bytes, 2 * halo, 3), (std::vector<float>{3, 0, 3}));
    for (size_t corner = 0; corner < 4; ++corner)
    {
        const size_t offset = corner * LightHalos::kVertexSize;
        EXPECT_EQ(FloatsAt(bytes, offset, 3), FloatsAt(bytes, 0, 3));
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + offset + 12, bytes.begin() + offset + 16),
                  (std::vector<uint8_t>{255, 127, 63, 255}));
        EXPECT_EQ(FloatsAt(bytes, offset + 24, 3), (std::vector<float>{0.7f, 0.2f, 15.0f}));
    }
    EXPECT_EQ(FloatsAt(bytes, 16, 2), (std::vector<float>{0, 0}));
    EXPECT_EQ(FloatsAt(bytes, LightHalos::kVertexSize + 16, 2), (std::vector<float>{1, 0}));
    EXPECT_EQ(FloatsAt(bytes, 2 * LightHalos::kVertexSize + 16, 2), (std::vector<float>{1, 1}));
    EXPECT_EQ(FloatsAt(bytes, 3 * LightHalos::kVertexSize + 16, 2), (std::vector<float>{0, 1}));
    // Group B has no values: transparent black of size 0, its parameters made with 0.
    const size_t b = 2 * halo;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + b + 12, bytes.begin() + b + 16), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(FloatsAt(bytes, b + 24, 3), (std::vector<float>{0, 0, 0}));
    for (const char* suffix : {"color.r", "color.g", "color.b", "color.a", "size", "shift", "unityDistance"})
    {
        SCOPED_TRACE(suffix);
        ASSERT_TRUE(scene.Tuning().HasParameter(std::string("Halo.B.") + suffix));
        EXPECT_EQ(scene.Tuning().GetParameter(std::string("Halo.B.") + suffix, 5.0f).Value, 0.0f);
    }
}

TEST(LightHalos, MarkersGoOnceAndLookAlikesStay)
{
    SystemsScene scene;
    LightHalos halos;
    halos.Init(scene.Manager(), scene.Tuning(), "Halo");
    // Halo_A_02 went with its parent Halo_B_01 and was not destroyed twice.
    for (const char* gone : {"Halo_A_01", "Halo_A_02", "Halo_B_01"})
        EXPECT_FALSE(scene.Manager()->hasSceneNode(gone)) << gone;
    for (const char* kept : {"Halo_A_01x", "MyHalo_A_01", "Lamp_post_01"})
        EXPECT_TRUE(scene.Manager()->hasSceneNode(kept)) << kept;
    ASSERT_EQ(halos.GetGroups().size(), 2u);
    EXPECT_EQ(halos.GetGroups().at("A").positions.size(), 2u);
    EXPECT_EQ(halos.GetGroups().at("B").positions.size(), 1u);
}

TEST(LightHalos, InitActsOnceAndNeedsMarkers)
{
    SystemsScene scene;
    LightHalos halos;
    halos.Init(scene.Manager(), scene.Tuning(), "Halo");
    const std::string name = halos.GetMesh()->GetMesh()->getName();
    const int counter = NextUniqueNameNumber();
    halos.Init(scene.Manager(), scene.Tuning(), "Halo");
    EXPECT_EQ(halos.GetMesh()->GetMesh()->getName(), name);
    EXPECT_EQ(NextUniqueNameNumber(), counter + 1);

    // The markers are gone now: a second set finds none, builds nothing and
    // takes no name.
    LightHalos none;
    none.Init(scene.Manager(), scene.Tuning(), "Halo");
    EXPECT_EQ(none.GetMesh(), nullptr);
    EXPECT_TRUE(none.GetGroups().empty());
    EXPECT_EQ(NextUniqueNameNumber(), counter + 2);
}

TEST(LightHalos, TheMeshGoesWithTheHalos)
{
    SystemsScene scene;
    std::string name;
    {
        LightHalos halos;
        halos.Init(scene.Manager(), scene.Tuning(), "Halo");
        name = halos.GetMesh()->GetMesh()->getName();
        EXPECT_TRUE(scene.Manager()->hasEntity(name));
    }
    EXPECT_FALSE(scene.Manager()->hasEntity(name));
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(name, Ogre::RGN_DEFAULT));
}

TEST(LightHalos, ColourValuesOutsideZeroToOneAreHeldAtTheEnds)
{
    struct Case
    {
        const char* component;
        float value;
        uint8_t byte;
    };
    const Case cases[] = {{"color.r", 1.5f, 255}, {"color.g", -0.2f, 0}, {"color.b", 1e10f, 255},
                          {"color.a", std::nanf(""), 0}};
    SystemsScene scene;
    for (const Case& c : cases)
        scene.Tuning().SetParameter(std::string("Halo.A.") + c.component, c.value);
    LightHalos halos;
    halos.Init(scene.Manager(), scene.Tuning(), "Halo");

    ASSERT_NE(halos.GetMesh(), nullptr);
    const std::vector<uint8_t> bytes = VertexBytes(*halos.GetMesh());
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(cases[i].component);
        EXPECT_EQ(bytes[12 + i], cases[i].byte);
    }
}
