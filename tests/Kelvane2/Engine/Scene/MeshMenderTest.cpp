#include <MeshMender.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
MenderVertex Vertex(float x, float y, float s, float t)
{
    MenderVertex vertex;
    vertex.pos = Ogre::Vector3(x, y, 0.0f);
    vertex.normal = Ogre::Vector3::UNIT_Z;
    vertex.s = s;
    vertex.t = t;
    return vertex;
}

void ExpectVector(const Ogre::Vector3& actual, const Ogre::Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << actual;
}

void ExpectOrthonormalFrame(const MenderVertex& vertex)
{
    EXPECT_NEAR(vertex.tangent.length(), 1.0f, 1e-5f);
    EXPECT_NEAR(vertex.binormal.length(), 1.0f, 1e-5f);
    EXPECT_NEAR(vertex.tangent.dotProduct(vertex.normal), 0.0f, 1e-5f);
    EXPECT_NEAR(vertex.binormal.dotProduct(vertex.normal), 0.0f, 1e-5f);
    EXPECT_NEAR(vertex.tangent.dotProduct(vertex.binormal), 0.0f, 1e-5f);
}
}

TEST(MeshMenderTest, FlatQuadSharesOneFrameWithoutSplitting)
{
    std::vector<MenderVertex> vertices{Vertex(0, 0, 0, 0), Vertex(1, 0, 1, 0), Vertex(1, 1, 1, 1), Vertex(0, 1, 0, 1)};
    std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3};
    std::vector<uint32_t> mapping;
    MeshMender().Mend(vertices, indices, mapping);

    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mapping, (std::vector<uint32_t>{0, 1, 2, 3}));
    for (const MenderVertex& vertex : vertices)
    {
        ExpectVector(vertex.tangent, Ogre::Vector3::UNIT_X);
        ExpectVector(vertex.binormal, Ogre::Vector3::UNIT_Y);
    }
}

// Left triangle mapped with s = x, right one mirrored (s = 2 - x): their
// tangents are opposite along the shared edge x = 1.
TEST(MeshMenderTest, MirroredSeamSplitsSharedVerticesOnly)
{
    std::vector<MenderVertex> shared{Vertex(0, 0, 0, 0), Vertex(1, 0, 1, 0), Vertex(1, 1, 1, 1), Vertex(2, 0, 0, 0)};
    std::vector<uint32_t> sharedIndices{0, 1, 2, 1, 3, 2};
    std::vector<uint32_t> mapping;
    MeshMender().Mend(shared, sharedIndices, mapping);

    ASSERT_EQ(shared.size(), 6u);
    EXPECT_EQ(mapping, (std::vector<uint32_t>{0, 1, 2, 3, 1, 2}));
    EXPECT_EQ(sharedIndices, (std::vector<uint32_t>{0, 1, 2, 4, 3, 5}));
    ExpectVector(shared[1].tangent, Ogre::Vector3::UNIT_X);
    ExpectVector(shared[4].tangent, Ogre::Vector3::NEGATIVE_UNIT_X);
    ExpectVector(shared[2].tangent, Ogre::Vector3::UNIT_X);
    ExpectVector(shared[5].tangent, Ogre::Vector3::NEGATIVE_UNIT_X);
    EXPECT_EQ(shared[4].pos, shared[1].pos);

    std::vector<MenderVertex> separate{Vertex(0, 0, 0, 0), Vertex(1, 0, 1, 0), Vertex(1, 1, 1, 1),
                                       Vertex(1, 0, 1, 0), Vertex(2, 0, 0, 0), Vertex(1, 1, 1, 1)};
    std::vector<uint32_t> separateIndices{0, 1, 2, 3, 4, 5};
    MeshMender().Mend(separate, separateIndices, mapping);

    ASSERT_EQ(separate.size(), 6u);
    EXPECT_EQ(separateIndices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    ExpectVector(separate[1].tangent, Ogre::Vector3::UNIT_X);
    ExpectVector(separate[3].tangent, Ogre::Vector3::NEGATIVE_UNIT_X);
}

TEST(MeshMenderTest, PerpendicularNeighboursSmoothTogether)
{
    // Second triangle: s = y, t = -x, so its tangent is +y.
    std::vector<MenderVertex> vertices{Vertex(0, 0, 0, 0), Vertex(1, 0, 1, 0),  Vertex(0, 1, 0, 1),
                                       Vertex(1, 0, 0, -1), Vertex(0, 1, 1, 0), Vertex(1, 1, 1, -1)};
    std::vector<uint32_t> indices{0, 1, 2, 3, 4, 5};
    std::vector<uint32_t> mapping;
    MeshMender mender;
    mender.Prepare(vertices, indices, mapping);
    ExpectVector(mender.GetTriangles()[1].tangent, Ogre::Vector3::UNIT_Y);

    const Ogre::Vector3 position(1, 0, 0);
    for (const MeshMender::PositionEntry& entry : mender.GetPositions())
    {
        if (entry.position == position)
            mender.SmoothTangents(entry.triangles, vertices, mapping, entry.position);
    }
    const Ogre::Vector3 halfway = Ogre::Vector3(1, 1, 0).normalisedCopy();
    ExpectVector(vertices[1].tangent, halfway);
    ExpectVector(vertices[3].tangent, halfway);
    EXPECT_EQ(vertices.size(), 6u);
}

TEST(MeshMenderTest, TrianglesTouchingAtOneCornerAreNoNeighbours)
{
    std::vector<MenderVertex> vertices{Vertex(0, 0, 0, 0), Vertex(1, 0, 1, 0), Vertex(1, 1, 1, 1),
                                       Vertex(-1, 0, -1, 0), Vertex(-1, -1, -1, -1)};
    std::vector<uint32_t> indices{0, 1, 2, 0, 3, 4};
    std::vector<uint32_t> mapping;
    MeshMender().Mend(vertices, indices, mapping);

    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(mapping.back(), 0u);
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 5, 3, 4}));
}

TEST(MeshMenderTest, DegenerateVectorsAreRebuiltFromTheNormal)
{
    // All corners share one texture coordinate: no direction from the mapping.
    std::vector<MenderVertex> vertices{Vertex(0, 0, 0.5f, 0.5f), Vertex(1, 0, 0.5f, 0.5f), Vertex(0, 1, 0.5f, 0.5f)};
    std::vector<uint32_t> indices{0, 1, 2};
    std::vector<uint32_t> mapping;
    MeshMender mender;
    mender.Prepare(vertices, indices, mapping);
    ExpectVector(mender.GetTriangles()[0].tangent, Ogre::Vector3::ZERO);

    MeshMender().Mend(vertices, indices, mapping);
    for (const MenderVertex& vertex : vertices)
    {
        ExpectOrthonormalFrame(vertex);
        ExpectVector(vertex.tangent, Ogre::Vector3::NEGATIVE_UNIT_X);
        ExpectVector(vertex.binormal, Ogre::Vector3::NEGATIVE_UNIT_Y);
    }
}

TEST(MeshMenderTest, OrthonormaliseCasesFollowTheNormal)
{
    struct Case
    {
        Ogre::Vector3 tangent, binormal, expectedTangent, expectedBinormal;
    };
    const Case cases[] = {
        // Tilted out of the surface: projected back into it.
        {Ogre::Vector3(1, 0, 1), Ogre::Vector3(0, 1, 0), Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Y},
        // Parallel tangent and binormal: the binormal is rebuilt.
        {Ogre::Vector3(1, 0, 0), Ogre::Vector3(1, 0, 0), Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Y},
        // Only a binormal: the tangent is rebuilt.
        {Ogre::Vector3::ZERO, Ogre::Vector3(0, 1, 0), Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Y},
        // Only a tangent.
        {Ogre::Vector3(0, 2, 0), Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_Y, Ogre::Vector3::NEGATIVE_UNIT_X},
    };
    for (const Case& c : cases)
    {
        std::vector<MenderVertex> vertices(1, Vertex(0, 0, 0, 0));
        vertices[0].tangent = c.tangent;
        vertices[0].binormal = c.binormal;
        MeshMender::Orthonormalise(vertices);
        SCOPED_TRACE(testing::Message() << c.tangent << " " << c.binormal);
        ExpectVector(vertices[0].tangent, c.expectedTangent);
        ExpectVector(vertices[0].binormal, c.expectedBinormal);
    }
}
