#include "Orbelline/StarrySky/ConstellationImage.h"

#include "Orbelline/StarrySky/Constellation.h"

#include <CGlobalTimer.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Orbelline3D
{
namespace
{
const char* const kGroup = "Sky Map";
const size_t kQuadVertices = 4;
const size_t kQuadIndices = 6;

struct ImageVertex
{
    float position[3];
    float uv[2];
    uint32_t colour;
};
static_assert(sizeof(ImageVertex) == 24, "an image vertex is 24 bytes");

// The first pass of a material's first technique; out_of_range without one.
Ogre::Pass* ConstellationImageFirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        throw std::out_of_range("constellation image: material without a first pass");
    return material->getTechnique(0)->getPass(0);
}

Ogre::TextureUnitState* ConstellationImageFirstTextureUnit(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = ConstellationImageFirstPass(material);
    if (pass->getNumTextureUnitStates() == 0)
        throw std::out_of_range("constellation image: material without a texture unit");
    return pass->getTextureUnitState(0);
}

// "CON_Serpens Caput" gives "SerpensCaput"; throws out_of_range for a name
// shorter than its prefix.
std::string ConstellationImageTuningKey(const std::string& name)
{
    std::string key = name.substr(4);
    key.erase(std::remove_if(key.begin(), key.end(), [](unsigned char c) { return std::isspace(c) != 0; }), key.end());
    return key;
}

int& ImageCounter()
{
    static int counter = 0;
    return counter;
}
}

CConstellationImage::Settings& CConstellationImage::SharedSettings()
{
    static Settings settings;
    return settings;
}

CConstellationImage::~CConstellationImage()
{
    ClearParameterLinks();
    if (!m_Entity)
        return;
    if (m_Node)
        m_Node->detachObject(m_Entity);
    Ogre::MeshManager::getSingleton().remove(m_MeshName, kGroup);
    m_SceneManager->destroyEntity(m_Entity);
    if (m_Node)
    {
        if (Ogre::SceneNode* parent = m_Node->getParentSceneNode())
            parent->removeChild(m_Node);
        m_SceneManager->destroySceneNode(m_Node);
    }
}

void CConstellationImage::Init(Ogre::SceneNode* parent, CConstellation* constellation, TuningControl* tuning,
                               Ogre::Entity* artwork, const Ogre::Vector3& centre, float size)
{
    m_Constellation = constellation;
    m_SceneManager = parent->getCreator();
    m_Node = parent->createChildSceneNode("ConImg" + std::to_string(++ImageCounter()));
    CreateMesh(*constellation, artwork->getSubEntity(0)->getMaterialName());
    CopyArtwork(tuning, artwork, centre, size);
    m_Ready = true;
    UpdateGeometry();
}

void CConstellationImage::CreateMesh(const CConstellation& constellation, const std::string& artworkMaterial)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(kGroup))
        groups.createResourceGroup(kGroup);
    const std::string name = constellation.GetName() + "_image";
    m_MeshName = name + "_mesh";
    const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(m_MeshName, kGroup);
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = kQuadVertices;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    declaration->addElement(0, 20, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    subMesh->vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(sizeof(ImageVertex), kQuadVertices, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY,
                                      false));
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = kQuadIndices;
    subMesh->indexData->indexBuffer = buffers.createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_16BIT, kQuadIndices, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);

    const std::string material = name + "_material";
    CloneMaterial("ConstellationImage", material, kGroup);
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const Ogre::MaterialPtr clone = materials.getByName(material, kGroup);
    // The artwork's own texture, as loaded in the artwork's group: looked
    // up by name from "Sky Map" it would not be found.
    Ogre::TextureUnitState* artworkUnit = ConstellationImageFirstTextureUnit(materials.getByName(artworkMaterial, Ogre::RGN_AUTODETECT));
    if (const Ogre::TexturePtr texture = artworkUnit->_getTexturePtr())
        ConstellationImageFirstTextureUnit(clone)->setTexture(texture);
    else
        ConstellationImageFirstTextureUnit(clone)->setTextureName(artworkUnit->getTextureName());
    subMesh->setMaterialName(material, kGroup);

    mesh->_setBounds(Ogre::AxisAlignedBox(), false);
    mesh->load();
    m_Entity = m_SceneManager->createEntity(name, m_MeshName, kGroup);
    m_Entity->setRenderQueueGroup(42);
    Ogre::Pass* pass = ConstellationImageFirstPass(clone);
    pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ONE);
    pass->setDepthCheckEnabled(false);
    pass->setDepthWriteEnabled(false);
    m_Entity->setVisibilityFlags(2);
    m_Node->attachObject(m_Entity);
    UpdateGeometry();
    SetBrightnessParams();
}

void CConstellationImage::CopyArtwork(TuningControl* tuning, Ogre::Entity* artwork, const Ogre::Vector3& centre,
                                      float size)
{
    AddToTuning(tuning);
    m_Centre = centre;
    m_Size = size;
    const Ogre::SubMesh* quad = artwork->getMesh()->getSubMesh(0);
    const Ogre::VertexData* data = quad->useSharedVertices ? artwork->getMesh()->sharedVertexData : quad->vertexData;
    const Ogre::VertexElement* position = data->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    const Ogre::VertexElement* uv = data->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0);
    // The quad has room for four corners and two triangles, no more.
    const size_t vertices = std::min(data->vertexCount, kQuadVertices);
    m_ArtworkVertices.clear();
    for (size_t i = 0; i < vertices; ++i)
    {
        float p[3] = {0.0f, 0.0f, 0.0f};
        float t[2] = {0.0f, 0.0f};
        const Ogre::HardwareVertexBufferSharedPtr positions =
            data->vertexBufferBinding->getBuffer(position->getSource());
        positions->readData((data->vertexStart + i) * positions->getVertexSize() + position->getOffset(), sizeof(float) * 2,
                            p);
        if (uv)
        {
            const Ogre::HardwareVertexBufferSharedPtr uvs = data->vertexBufferBinding->getBuffer(uv->getSource());
            uvs->readData((data->vertexStart + i) * uvs->getVertexSize() + uv->getOffset(), sizeof(float) * 2, t);
        }
        m_ArtworkVertices.push_back({p[0], p[1], t[0], t[1]});
    }
    m_ArtworkIndices.assign(std::min(quad->indexData->indexCount, kQuadIndices), 0);
    if (quad->indexData->indexBuffer && quad->indexData->indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_16BIT)
        quad->indexData->indexBuffer->readData(quad->indexData->indexStart * sizeof(uint16_t),
                                               m_ArtworkIndices.size() * sizeof(uint16_t), m_ArtworkIndices.data());
    // Corners past those the artwork has stay at the first.
    for (uint16_t& index : m_ArtworkIndices)
        if (index >= m_ArtworkVertices.size())
            index = 0;
}

void CConstellationImage::AddToTuning(TuningControl* tuning)
{
    SetTuningControl(tuning);
    const std::string prefix = "StarrySky.Images.Constellations." + ConstellationImageTuningKey(m_Constellation->GetName()) + ".";
    for (const auto& [name, value] : {std::pair<const char*, float>{"LatitudeOffset", 0.0f},
                                      {"LongitudeOffset", 0.0f},
                                      {"Rotation", 0.0f},
                                      {"ScaleX", 1.0f},
                                      {"ScaleY", 1.0f},
                                      {"Reflect", 0.0f}})
        GetParameter(prefix + name, value);
    AddParameterLink(prefix + "LatitudeOffset", prefix + "LongitudeOffset", prefix + "Rotation", prefix + "ScaleX",
                     prefix + "ScaleY", [this](float latitude, float longitude, float rotation, float x, float y) {
                         m_LatitudeOffset = latitude;
                         m_LongitudeOffset = longitude;
                         m_Rotation = rotation;
                         m_ScaleX = x;
                         m_ScaleY = y;
                         UpdateGeometry();
                     });
    AddParameterLink(prefix + "Reflect", [this](float reflect) {
        m_Reflect = (static_cast<int>(reflect) & 1) != 0;
        UpdateGeometry();
    });
}

void CConstellationImage::UpdateGeometry()
{
    if (!m_Ready || !m_Entity)
        return;
    Ogre::Vector3 c = m_Centre;
    const Ogre::Vector3 n = c.normalisedCopy();
    Ogre::Vector3 right = Ogre::Vector3::UNIT_X;
    Ogre::Vector3 up = Ogre::Vector3::UNIT_Y;
    if (std::fabs(n.z) <= 0.99999f)
    {
        right = n.crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
        up = n.crossProduct(right).normalisedCopy();
    }
    const Ogre::Quaternion longitude(Ogre::Radian(m_LongitudeOffset), Ogre::Vector3::UNIT_Z);
    c = longitude * c;
    right = longitude * right;
    up = longitude * up;
    const Ogre::Quaternion latitude(Ogre::Radian(m_LatitudeOffset), right);
    c = latitude * c;
    up = latitude * up;
    const Ogre::Quaternion turn(Ogre::Radian(m_Rotation), c.normalisedCopy());
    right = turn * right;
    up = turn * up;

    Ogre::SubMesh* subMesh = m_Entity->getMesh()->getSubMesh(0);
    const Ogre::HardwareVertexBufferSharedPtr vertices = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
    auto* vertex = static_cast<ImageVertex*>(vertices->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    Ogre::AxisAlignedBox bounds;
    const uint32_t colour = SharedSettings().colour;
    for (size_t i = 0; i < kQuadVertices; ++i)
    {
        const ArtworkVertex a = i < m_ArtworkVertices.size() ? m_ArtworkVertices[i] : ArtworkVertex{0, 0, 0, 0};
        const Ogre::Vector3 p = c + right * a.x * (m_Size * m_ScaleX) + up * a.y * (m_Size * m_ScaleY);
        vertex[i] = ImageVertex{{p.x, p.y, p.z}, {m_Reflect ? 1.0f - a.u : a.u, a.v}, colour};
        if (i < m_ArtworkVertices.size())
            bounds.merge(p);
    }
    vertices->unlock();
    auto* index = static_cast<uint16_t*>(subMesh->indexData->indexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    for (size_t i = 0; i < kQuadIndices; ++i)
        index[i] = i < m_ArtworkIndices.size() ? m_ArtworkIndices[i] : 0;
    subMesh->indexData->indexBuffer->unlock();
    m_Entity->getMesh()->_setBounds(bounds, false);
    if (m_Node)
        m_Node->needUpdate();
}

template <typename T>
void CConstellationImage::SetVertexConstant(const std::string& name, const T& value)
{
    Ogre::Pass* pass = m_Entity ? ConstellationImageFirstPass(m_Entity->getSubEntity(0)->getMaterial()) : nullptr;
    if (pass && pass->hasVertexProgram())
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), name, value);
}

void CConstellationImage::Update(const Ogre::Vector3& viewDirection, bool visible)
{
    m_Visible = visible ? 1.0f : 0.0f;
    SetVertexConstant("v3CameraDir", viewDirection);
    UpdateBrightness();
}

void CConstellationImage::UpdateBrightness()
{
    const Settings& settings = SharedSettings();
    const float target = m_Visible > 0.0f ? settings.maxBrightness : settings.minBrightness;
    if (m_Brightness == target)
        return;
    const float frameTime = CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f;
    // A fade of no duration jumps (rather than dividing by zero).
    const float step = settings.fadeDuration > 0.0f ? m_FadeSpeed * frameTime *
                                                          (settings.maxBrightness - settings.minBrightness) /
                                                          settings.fadeDuration
                                                    : std::fabs(target - m_Brightness);
    m_Brightness = m_Brightness < target ? std::min(m_Brightness + step, target) : std::max(m_Brightness - step, target);
    m_Brightness = std::clamp(m_Brightness, std::min(settings.minBrightness, settings.maxBrightness),
                              std::max(settings.minBrightness, settings.maxBrightness));
    SetVertexConstant("fixedBrightness", m_Brightness);
}

void CConstellationImage::SetBrightnessParams()
{
    const Settings& settings = SharedSettings();
    SetVertexConstant("brightnessParams", Ogre::Vector4(settings.minBrightness, settings.maxBrightness,
                                                        settings.brightnessAngleA, settings.brightnessAngleB));
}
}
