// The info pointer's band: its mesh as the material's programs expect it,
// where it stands in the scene, its tuning values and its removal.
#include "Orbelline/Navigation/InfoPointer.h"

#include <GLRenderRoot.h>
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <TestPaths.h>
#include <TestRerun.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreTextureManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using Orbelline3D::CInfoPointer;

namespace
{
class InfoPointerTest : public ::testing::Test
{
protected:
    InfoPointerTest()
    {
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create("InfoPointer", "General");
        material->getTechnique(0)->getPass(0)->createTextureUnitState();
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    HeadlessSceneRoot m_Root;
    // Texture units need a texture manager; the headless root has none.
    Ogre::DefaultTextureManager m_Textures;
    TuningControl m_Tuning;
};

struct BandVertex
{
    float x, y, z;
    uint8_t colour[4];
    float u, v;
};
}

TEST_F(InfoPointerTest, AfterSixUniqueNamesTheBandIsInfoPointer7AndItsRemovalFreesTheNext)
{
    if (TestRerun::InANewProcess())
        return;
    for (int i = 0; i < 6; ++i)
        MakeUniqueName("Other");
    auto pointer = std::make_unique<CInfoPointer>(Scene(), &m_Tuning);
    EXPECT_EQ("InfoPointer7", pointer->GetEntity()->getName());
    EXPECT_EQ("InfoPointer7", pointer->GetEntity()->getMesh()->getName());

    pointer.reset();
    EXPECT_FALSE(Scene()->hasEntity("InfoPointer7"));
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists("InfoPointer7"));
    CInfoPointer next(Scene(), &m_Tuning);
    EXPECT_EQ("InfoPointer8", next.GetEntity()->getName());
}

// Eight 24-byte vertices (position, RGBA bytes, uv), the near quad on the
// left half of the texture, the far one on the right, black at its far end.
TEST_F(InfoPointerTest, TheBandIsTwoQuadsOfTheLayoutTheProgramsRead)
{
    CInfoPointer pointer(Scene(), &m_Tuning);
    Ogre::Entity* entity = pointer.GetEntity();
    ASSERT_NE(nullptr, entity);
    const Ogre::MeshPtr& mesh = entity->getMesh();
    ASSERT_EQ(1u, mesh->getNumSubMeshes());
    Ogre::SubMesh* band = mesh->getSubMesh(0);
    EXPECT_FALSE(band->useSharedVertices);
    EXPECT_EQ(Ogre::RenderOperation::OT_TRIANGLE_LIST, band->operationType);
    EXPECT_EQ("InfoPointer", band->getMaterialName());

    const Ogre::VertexDeclaration::VertexElementList& elements = band->vertexData->vertexDeclaration->getElements();
    ASSERT_EQ(3u, elements.size());
    const struct
    {
        size_t offset;
        Ogre::VertexElementType type;
        Ogre::VertexElementSemantic semantic;
    } layout[] = {{0, Ogre::VET_FLOAT3, Ogre::VES_POSITION},
                  {12, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE},
                  {16, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES}};
    auto element = elements.begin();
    for (const auto& expected : layout)
    {
        EXPECT_EQ(0, element->getSource());
        EXPECT_EQ(expected.offset, element->getOffset());
        EXPECT_EQ(expected.type, element->getType());
        EXPECT_EQ(expected.semantic, element->getSemantic());
        ++element;
    }

    const BandVertex expected[] = {
        {0, -0.5f, 0, {255, 0, 0, 255}, 0, 0},   {0, 0.5f, 0, {255, 0, 0, 255}, 0, 1},
        {1, 0.5f, 0, {255, 0, 0, 255}, 0.5f, 1}, {1, -0.5f, 0, {255, 0, 0, 255}, 0.5f, 0},
        {0, -0.5f, 1, {255, 0, 0, 255}, 0.5f, 0}, {0, 0.5f, 1, {255, 0, 0, 255}, 0.5f, 1},
        {1, 0.5f, 1, {0, 0, 0, 255}, 1, 1},      {1, -0.5f, 1, {0, 0, 0, 255}, 1, 0},
    };
    ASSERT_EQ(8u, band->vertexData->vertexCount);
    Ogre::HardwareVertexBufferSharedPtr vertices = band->vertexData->vertexBufferBinding->getBuffer(0);
    ASSERT_EQ(24u, vertices->getVertexSize());
    BandVertex read[8];
    vertices->readData(0, sizeof(read), read);
    EXPECT_EQ(0, std::memcmp(expected, read, sizeof(read)));

    const uint16_t indices[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    ASSERT_EQ(12u, band->indexData->indexCount);
    ASSERT_EQ(Ogre::HardwareIndexBuffer::IT_16BIT, band->indexData->indexBuffer->getType());
    uint16_t readIndices[12];
    band->indexData->indexBuffer->readData(0, sizeof(readIndices), readIndices);
    EXPECT_EQ(0, std::memcmp(indices, readIndices, sizeof(indices)));

    EXPECT_TRUE(mesh->getBounds().isInfinite());
    EXPECT_FLOAT_EQ(100000.0f, mesh->getBoundingSphereRadius());
    EXPECT_EQ(Scene()->getRootSceneNode(), entity->getParentSceneNode());
    EXPECT_EQ(104, entity->getRenderQueueGroup());
    EXPECT_EQ(2u, entity->getVisibilityFlags());
    EXPECT_TRUE(entity->getVisible());
    EXPECT_FALSE(pointer.show);
    EXPECT_FALSE(pointer.IsAnimating());
    EXPECT_FALSE(pointer.HasMovingObjects());
    const Ogre::TextureUnitState* unit =
        Ogre::MaterialManager::getSingleton().getByName("InfoPointer")->getTechnique(0)->getPass(0)->getTextureUnitState(0);
    EXPECT_EQ(Ogre::FO_LINEAR, unit->getTextureFiltering(Ogre::FT_MIP)) << "trilinear";
    EXPECT_EQ(Ogre::FO_LINEAR, unit->getTextureFiltering(Ogre::FT_MIN));
}

TEST_F(InfoPointerTest, AStoredTuningValueStaysAndTheOthersGetTheirDefaults)
{
    m_Tuning.SetParameter("InfoPointer.Width", 80.0f);
    CInfoPointer pointer(Scene(), &m_Tuning);
    const struct
    {
        const char* name;
        float value;
    } values[] = {{"InfoPointer.Width", 80.0f},         {"InfoPointer.MaxAlpha", 0.85f},
                  {"InfoPointer.AnimationSpeed", 5000.0f}, {"InfoPointer.MinLength", 150.0f},
                  {"InfoPointer.MaxLength", 1000.0f},   {"InfoPointer.DetachAlpha", 0.25f}};
    for (const auto& value : values)
    {
        ASSERT_TRUE(m_Tuning.HasParameter(value.name)) << value.name;
        EXPECT_FLOAT_EQ(value.value, m_Tuning.GetParameter(value.name, -1.0f).Value) << value.name;
    }
}

TEST_F(InfoPointerTest, WithoutItsMaterialThePointerLogsItAndMakesNoBand)
{
    Ogre::MaterialManager::getSingleton().remove("InfoPointer", "General");
    LogCapture log;
    CInfoPointer pointer(Scene(), &m_Tuning);
    EXPECT_EQ(nullptr, pointer.GetEntity());
    EXPECT_EQ(1u, log.Lines().size()) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("No material InfoPointer."));
    EXPECT_TRUE(m_Tuning.HasParameter("InfoPointer.Width")) << "the tuning values are there all the same";
}

// The kit's material draws the band: red where it starts, its texture's
// middle opaque, nothing beside it.
TEST(InfoPointerDrawTest, TheKitsMaterialDrawsTheBand)
{
    GLRenderRoot root;
    root.AddFolder(TestPaths::BinDir() + "/Resources/OrbellineLite/Materials");
    root.AddFolder(TestPaths::BinDir() + "/Resources/OrbellineLite/Textures");
    TuningControl tuning;
    CInfoPointer pointer(root.GetSceneManager(), &tuning);
    ASSERT_NE(nullptr, pointer.GetEntity());
    // Looking down -z at the near quad's start: the band crosses the view's middle.
    root.GetCamera()->getParentSceneNode()->setPosition(0.2f, 0.0f, 0.5f);
    root.RenderFrame();
    const std::vector<uint8_t> pixels = root.ReadPixels();
    const size_t middle = (32 * 64 + 32) * 4;
    EXPECT_GT(pixels[middle], 200) << "red";
    EXPECT_LT(pixels[middle + 1], 40);
    ASSERT_NE(nullptr, Ogre::MaterialManager::getSingleton().getByName("InfoPointer")->getBestTechnique());
}

// The band is a line of "InfoPointer.Width" times the line-width factor
// pixels, whatever the view: seen from above (where the band's own quad is
// edge-on), rolled on the screen, and running into the view from behind the
// camera or from a point level with it. The run of lit pixels through a point of the near quad's centre line,
// counted down a column (or along a row for the line that runs up the
// screen), is the width divided by the cosine of the line's slant.
TEST(InfoPointerDrawTest, TheBandIsAsManyPixelsWideAsItsWidthSays)
{
    const struct
    {
        float width;
        float factor;
        float rollDegrees;
        bool alongTheView;
        float startBehindTheEye;
    } cases[] = {
        {1, 1, 0, false, 0},   {4, 1, 0, false, 0},   {24, 1, 0, false, 0},   {12, 2, 0, false, 0},
        {24, 1, 30, false, 0}, {4, 1, 0, true, 0.3f}, {24, 1, 0, true, 0.3f}, {24, 1, 0, true, 0},
    };
    GLRenderRoot::WindowOptions window;
    window.width = 256;
    window.height = 256;
    GLRenderRoot root(window);
    root.AddFolder(TestPaths::BinDir() + "/Resources/OrbellineLite/Materials");
    root.AddFolder(TestPaths::BinDir() + "/Resources/OrbellineLite/Textures");
    Ogre::Camera* camera = root.GetCamera();
    camera->setAspectRatio(1.0f);
    Ogre::SceneNode* eye = camera->getParentSceneNode();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "width " << c.width << " x " << c.factor << ", roll " << c.rollDegrees
                                          << ", along the view " << c.alongTheView << " from " << c.startBehindTheEye);
        TuningControl tuning;
        tuning.SetParameter("InfoPointer.Width", c.width);
        CInfoPointer pointer(root.GetSceneManager(), &tuning);
        ASSERT_NE(nullptr, pointer.GetEntity());
        pointer.SetLineWidthFactor(c.factor);

        Ogre::Vector3 onLine;
        if (c.alongTheView)
        {
            // Looking along +x from above the line's start (or above a point
            // before it): the line comes up the screen's middle column from
            // below its bottom edge.
            eye->setPosition(c.startBehindTheEye, 0.2f, 0.0f);
            eye->setOrientation(Ogre::Quaternion(Ogre::Degree(-90), Ogre::Vector3::UNIT_Y));
            onLine = Ogre::Vector3(0.95f, 0.0f, 0.0f);
        }
        else
        {
            // Looking down -y on the band: the line runs across the screen.
            eye->setPosition(0.5f, 3.0f, 0.5f);
            eye->setOrientation(Ogre::Quaternion(Ogre::Degree(-90), Ogre::Vector3::UNIT_X) *
                                Ogre::Quaternion(Ogre::Degree(c.rollDegrees), Ogre::Vector3::UNIT_Z));
            onLine = Ogre::Vector3(0.5f, 0.0f, 0.0f);
        }
        root.RenderFrame();
        const std::vector<uint8_t> pixels = root.ReadPixels();

        const Ogre::Vector3 projected = camera->getProjectionMatrix() * (camera->getViewMatrix() * onLine);
        const int x = static_cast<int>((projected.x * 0.5f + 0.5f) * window.width);
        const int y = static_cast<int>((0.5f - projected.y * 0.5f) * window.height);
        ASSERT_TRUE(x >= 0 && x < 256 && y >= 0 && y < 256) << x << ", " << y;
        const int stepX = c.alongTheView ? 1 : 0;
        const int stepY = c.alongTheView ? 0 : 1;
        auto lit = [&](int px, int py) {
            return px >= 0 && px < 256 && py >= 0 && py < 256 && IsLit(pixels, window.width, px, py);
        };
        int run = lit(x, y) ? 1 : 0;
        for (int i = 1; run > 0 && lit(x + i * stepX, y + i * stepY); ++i)
            ++run;
        for (int i = 1; run > 0 && lit(x - i * stepX, y - i * stepY); ++i)
            ++run;
        const float expected = c.width * c.factor / std::cos(Ogre::Degree(c.rollDegrees).valueRadians());
        EXPECT_NEAR(expected, static_cast<float>(run), 1.0f);
    }
}
