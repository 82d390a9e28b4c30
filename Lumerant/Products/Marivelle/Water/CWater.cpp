#include "Marivelle/Water/CWater.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <cstring>
#include <limits>
#include <vector>

namespace Marivelle3D
{
namespace
{
const char* const kWaterTemplate = "MarivelleWater";
const char* const kBumpedTechnique = "BumpedWater";

Ogre::Pass* WaterFirstPass(const Ogre::MaterialPtr& material)
{
    return material->getTechniques().at(0)->getPasses().at(0);
}

// Finds every constant's place; the engine throws for one the program lacks.
template <size_t N>
void Locate(std::array<CWater::Constant, N>& constants, const Ogre::GpuProgramParametersSharedPtr& parameters)
{
    for (auto& constant : constants)
        constant.index = parameters->getConstantDefinition(constant.name).physicalIndex;
}
}

void CWater::InitWater(Ogre::Entity* water, TuningControl* tuning, bool allowBumped)
{
    SetTuningControl(tuning);
    m_Water = water;
    if (water->getNumSubEntities() > 1)
        LogEngineMessage(FormatString("%s: Entity contains more than one subentity!", "Marivelle3D::CWater::InitWater"));

    Ogre::SubEntity* subEntity = water->getSubEntity(0);
    const std::string previous = subEntity->getMaterialName();
    const std::string cloneName = FormatString("%s_%u_water", previous.c_str(), 0u);
    CloneMaterial(kWaterTemplate, cloneName, "General");
    ReapplyCloneProperties(previous, cloneName);
    subEntity->setMaterialName(cloneName);

    m_Material = Ogre::MaterialManager::getSingleton().getByName(cloneName);
    const Ogre::MaterialPtr& material = m_Material;
    material->load();
    m_Bumped = allowBumped && material->getTechniques().at(0)->getName() == kBumpedTechnique;
    WaterFirstPass(material)->setCullingMode(Ogre::CULL_NONE);
    if (m_Bumped)
        Locate(m_FragmentConstants, WaterFirstPass(material)->getFragmentProgramParameters());
    else
        material->removeTechnique(0);
    Locate(m_VertexConstants, WaterFirstPass(material)->getVertexProgramParameters());
    SetPlanarTextureCoordinates();
}

void CWater::AddToTuningControl()
{
    AddParameterLink("Fog.Density", [this](float value) { m_FogDensity = value; });
    AddParameterLink("Water.Material.Bump.Level", [this](float value) { m_BumpLevel = value; });
    AddParameterLink("Water.Material.SpecularLevel", [this](float value) { m_SpecularLevel = value; });
    AddParameterLink("Water.Material.RefractionFactor", [this](float value) { m_RefractionFactor = value; });
    const std::pair<const char*, Ogre::Vector4*> displacements[] = {
        {"Water.Material.Bump.Displ1", &m_BumpDispl1},
        {"Water.Material.Bump.Displ2", &m_BumpDispl2},
        {"Water.Material.Bump.Displ3", &m_BumpDispl3},
    };
    for (const auto& [name, target] : displacements)
        AddParameterLink(std::string(name) + ".x", std::string(name) + ".y",
                         [target = target](float x, float y) { *target = Ogre::Vector4(x, y, 0.0f, 0.0f); });
    AddParameterLink("Fog.ColorR", "Fog.ColorG", "Fog.ColorB",
                     [this](float r, float g, float b) { m_FogColor = Ogre::Vector4(r, g, b, 1.0f); });
    AddParameterLink("Ambient.Water.r", "Ambient.Water.g", "Ambient.Water.b",
                     [this](float r, float g, float b) { m_Ambient = Ogre::Vector4(r, g, b, 1.0f); });
    AddParameterLink("Water.Material.Bump.Tile.1", "Water.Material.Bump.Tile.2", "Water.Material.Bump.Tile.3",
                     [this](float a, float b, float c) { m_BumpTile = Ogre::Vector4(a, b, c, 0.0f); });
}

void CWater::ReadParameters()
{
    const auto read = [this](const std::string& name) { return GetParameter(name, 0.0f); };
    m_BumpTile = Ogre::Vector4(read("Water.Material.Bump.Tile.1"), read("Water.Material.Bump.Tile.2"),
                               read("Water.Material.Bump.Tile.3"), 0.0f);
    m_FogDensity = read("Fog.Density");
    const std::pair<const char*, Ogre::Vector4*> displacements[] = {
        {"Water.Material.Bump.Displ1", &m_BumpDispl1},
        {"Water.Material.Bump.Displ2", &m_BumpDispl2},
        {"Water.Material.Bump.Displ3", &m_BumpDispl3},
    };
    for (const auto& [name, target] : displacements)
        *target = Ogre::Vector4(read(std::string(name) + ".x"), read(std::string(name) + ".y"), 0.0f, 0.0f);
    m_FogColor = Ogre::Vector4(read("Fog.ColorR"), read("Fog.ColorG"), read("Fog.ColorB"), 1.0f);
    m_Ambient = Ogre::Vector4(read("Ambient.Water.r"), read("Ambient.Water.g"), read("Ambient.Water.b"), 1.0f);
    m_BumpLevel = read("Water.Material.Bump.Level");
    m_SpecularLevel = read("Water.Material.SpecularLevel");
    m_RefractionFactor = read("Water.Material.RefractionFactor");
}

void CWater::Update(const Ogre::Vector3& eyePosition, float dt)
{
    m_Time += dt;
    // Only the prepared sub-entity wears the clone whose constants were found;
    // any other keeps its own material, where those places mean nothing.
    Ogre::Pass* pass = WaterFirstPass(m_Material);
    const Ogre::GpuProgramParametersSharedPtr vertex = pass->getVertexProgramParameters();
    vertex->_writeRawConstant(m_VertexConstants[0].index, m_BumpTile);
    vertex->_writeRawConstant(m_VertexConstants[1].index, m_BumpDispl1 * m_Time);
    vertex->_writeRawConstant(m_VertexConstants[2].index, m_BumpDispl2 * m_Time);
    vertex->_writeRawConstant(m_VertexConstants[3].index, m_BumpDispl3 * m_Time);
    vertex->_writeRawConstant(m_VertexConstants[4].index,
                              Ogre::Vector4(eyePosition.x, eyePosition.y, eyePosition.z, 1.0f));
    vertex->_writeRawConstant(m_VertexConstants[5].index, m_FogDensity * m_FogDensity);
    if (!m_Bumped)
        return;
    const Ogre::GpuProgramParametersSharedPtr fragment = pass->getFragmentProgramParameters();
    fragment->_writeRawConstant(m_FragmentConstants[0].index, m_FogColor);
    fragment->_writeRawConstant(m_FragmentConstants[1].index, m_Ambient);
    fragment->_writeRawConstant(m_FragmentConstants[2].index, m_BumpLevel);
    fragment->_writeRawConstant(m_FragmentConstants[3].index, m_SpecularLevel);
    fragment->_writeRawConstant(m_FragmentConstants[4].index, m_RefractionFactor);
}

void CWater::SetPlanarTextureCoordinates()
{
    Ogre::VertexData* vertexData = m_Water->getMesh()->getSubMesh(0)->vertexData;
    const Ogre::VertexElement* position = vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    const Ogre::VertexElement* coordinates =
        vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0);
    if (!position || !coordinates || coordinates->getSource() != position->getSource())
        return;
    const Ogre::HardwareVertexBufferSharedPtr buffer = vertexData->vertexBufferBinding->getBuffer(position->getSource());
    const size_t stride = buffer->getVertexSize();
    // Scene meshes keep no copy in memory: read the whole buffer back, rewrite it whole.
    std::vector<unsigned char> bytes(buffer->getSizeInBytes());
    buffer->readData(0, bytes.size(), bytes.data());
    unsigned char* first = bytes.data() + vertexData->vertexStart * stride;
    auto placeOf = [&](size_t i) {
        Ogre::Vector3 place;
        std::memcpy(place.ptr(), first + i * stride + position->getOffset(), sizeof(float) * 3);
        return place;
    };

    // The box of the vertices themselves: the mesh's bounds may be padded.
    Ogre::Vector3 low(std::numeric_limits<float>::max());
    Ogre::Vector3 high(-std::numeric_limits<float>::max());
    for (size_t i = 0; i < vertexData->vertexCount; ++i)
    {
        low.makeFloor(placeOf(i));
        high.makeCeil(placeOf(i));
    }
    const Ogre::Vector3 size = high - low;
    for (size_t i = 0; i < vertexData->vertexCount; ++i)
    {
        const Ogre::Vector3 place = placeOf(i);
        const float uv[2] = {(place.x - low.x) / size.x, (place.y - low.y) / size.y};
        std::memcpy(first + i * stride + coordinates->getOffset(), uv, sizeof(uv));
    }
    buffer->writeData(0, bytes.size(), bytes.data(), true);
}
}
