#include "GrassTestScene.h"

#include <GrassCell.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <fstream>

GrassTestScene::GrassTestScene()
    : m_Root(GLRenderRoot::Shown(64, 64))
    , m_Folder(TestPaths::MakeTempDir("grass"))
{
    m_Root.AddBaseResources();
    MakeSolidTexture("GroundLight", Ogre::ColourValue::White);
    MakeSolidTexture("BladeGreen", Ogre::ColourValue::Green);
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::Pass* ground = materials.getByName("Diffuse-Lightmap")->clone("GroundMaterial")->getTechnique(0)->getPass(0);
    ground->getTextureUnitState("Lightmap")->setTextureName("GroundLight");
    Ogre::Pass* blade = materials.getByName("Diffuse")->clone("BladeMaterial")->getTechnique(0)->getPass(0);
    blade->getTextureUnitState(0)->setTextureName("BladeGreen");
}

Ogre::Entity* GrassTestScene::AddGround(const std::string& name, float size, float z)
{
    TexturedPart square = Square(size, "GroundMaterial");
    for (Ogre::Vector3& p : square.positions)
        p += Ogre::Vector3(size / 2, size / 2, z);
    return PlaceEntity(Scene(), name, MakeTexturedMesh(name + "Mesh", {square}));
}

Ogre::Entity* GrassTestScene::AddSample(const std::string& name, const TexturedPart& part)
{
    return PlaceEntity(Scene(), name, MakeTexturedMesh(name + "Mesh", {part}));
}

TexturedPart GrassTestScene::Tuft()
{
    return Box({-1, -1, 0}, {1, 1, 4}, "BladeMaterial");
}

void GrassTestScene::WriteHeightMap(const std::string& name, uint8_t red, unsigned int size)
{
    Ogre::Image image(Ogre::PF_BYTE_RGB, size, size);
    uint8_t* pixels = image.getData();
    for (size_t i = 0; i < size_t(size) * size * 3; i += 3)
    {
        pixels[i] = red;
        pixels[i + 1] = pixels[i + 2] = 0;
    }
    const Ogre::DataStreamPtr encoded = image.encode("png");
    WriteFile(name, encoded->getAsString());
}

void GrassTestScene::WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(m_Folder + "/" + name, std::ios::binary) << bytes;
}

void GrassTestScene::Publish()
{
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(m_Folder, "FileSystem", "General");
}

std::unique_ptr<CUnitSurface> GrassTestScene::FlatField(float size, float z) const
{
    auto field = std::make_unique<CUnitSurface>();
    const int cells = 10;
    field->InitGrid(0.0f, 0.0f, size, size, cells + 1, cells + 1);
    for (int row = 0; row <= cells; ++row)
        for (int column = 0; column <= cells; ++column)
            field->AddNode(row, column, z);
    field->LinkNodes();
    field->SetValid(true);
    return field;
}

GrassGenerationParams GrassTestScene::Params(Ogre::Entity* sample, Ogre::Entity* surface, CUnitSurface* field,
                                             int cells, float perCell, uint8_t red) const
{
    GrassGenerationParams params;
    params.Sample = sample;
    params.Surface = surface;
    params.ReadySurface = field;
    params.HeightCells = cells;
    params.WidthCells = cells;
    params.GrassPerCell = perCell;
    params.HeightSubAreas = 1;
    params.WidthSubAreas = 1;
    params.MinHeight = 0;
    params.TotalScale = 1.0f;
    params.MaxScaleDelta = 0.0f;
    params.HeightMap.create(Ogre::PF_BYTE_RGB, 4, 4);
    uint8_t* pixels = params.HeightMap.getData();
    for (size_t i = 0; i < 4 * 4 * 3; i += 3)
    {
        pixels[i] = red;
        pixels[i + 1] = pixels[i + 2] = 0;
    }
    return params;
}

std::vector<float> GrassTestScene::ReadVertices(const GrassCell& cell)
{
    const Ogre::VertexData* data = cell.GetEntity()->getMesh()->getSubMesh(0)->vertexData;
    const Ogre::HardwareVertexBufferSharedPtr& buffer = data->vertexBufferBinding->getBuffer(0);
    std::vector<float> values(buffer->getSizeInBytes() / sizeof(float));
    buffer->readData(0, buffer->getSizeInBytes(), values.data());
    return values;
}
